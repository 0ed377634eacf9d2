// What a field reader sees while a scene or template file is turned into objects: where it is (for errors)
// and a way to resolve references to other objects of the file once the whole tree exists.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ComponentRegistry;
class GameObject;

// Thrown by field readers for a value they cannot take; the loader adds the file and the object path.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LoadContext {
 public:
  // Finds an object of the file by its path from the file's top-level objects ("Loader/BackgroundBar/Text").
  using Resolver = std::function<GameObject*(std::string_view path)>;
  // A second-pass step: runs after every object of the file exists; throws FieldError when it cannot link.
  using Link = std::function<void(const Resolver&)>;

  explicit LoadContext(ComponentRegistry& registry) : Registry(registry) {}

  ComponentRegistry& Registry;
  std::string ObjectPath;  // of the object being read, for errors
  std::string Where;       // "component 'Button' field 'OnClick'", for errors

  // Queues link; errors from it name the object and field being read now.
  void Defer(Link link) { Links.push_back({std::move(link), ObjectPath, Where}); }

  struct PendingLink {
    Link Run;
    std::string ObjectPath;
    std::string Where;
  };
  std::vector<PendingLink> Links;
};

}  // namespace engine
