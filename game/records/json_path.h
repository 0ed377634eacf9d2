// The member path of the value a document reader is looking at ("ChestItems[3].Nb", "[12].Type"), kept as a
// stack of segments so that reading pays for no text until a fault has to be reported.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class JsonPath {
 public:
  // The names pushed must outlive their segment: record member names or keys inside the parsed document.
  void PushMember(std::string_view name) { Segments.push_back({name, 0, false}); }
  void PushIndex(size_t index) { Segments.push_back({{}, index, true}); }
  void Pop() { Segments.pop_back(); }

  // "ChestItems[3].Nb"; "" at the root.
  std::string ToString() const;

 private:
  struct Segment {
    std::string_view Member;
    size_t Index;
    bool IsIndex;
  };
  std::vector<Segment> Segments;
};

}  // namespace game
