/*
 * Sends one account request to the web API and turns its response into an AccountAnswer. Post
 * builds the JSON body, adds the device secret as a header when there is one, and starts the
 * request; Read later takes the response apart for the caller's callback. Nothing is kept here
 * between calls.
 */
#include "game/services/account_client.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/platform/error_log.h"
#include "game/net/api_connect.h"

namespace game {

namespace {

// Device is written first and the members follow in the map's key order: device d1 with Email a
// gives {"Device":"d1","Email":"a"}. A member must not be named Device, or the object would hold
// that key twice.
std::string Body(const std::map<std::string, std::string>& members, const std::string& device) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("Device");
  writer.String(device.data(), static_cast<rapidjson::SizeType>(device.size()));
  for (const auto& [name, value] : members) {
    writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
    writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
  }
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

// A missing member and one that is not a string both give an empty text.
std::string Member(const rapidjson::Document& answer, const char* name) {
  const auto member = answer.FindMember(name);
  if (member == answer.MemberEnd() || !member->value.IsString()) return "";
  return std::string(member->value.GetString(), member->value.GetStringLength());
}

}  // namespace

void AccountClient::Post(ApiConnect& api, std::string_view action, const std::map<std::string, std::string>& members,
                         Landed landed) {
  for (const char* secret : {"Passphrase", "IdToken"})
    if (const auto found = members.find(secret); found != members.end()) engine::ErrorLog::TreatAsSecret(found->second);
  std::vector<HttpHeader> headers;
  if (auto secret = api.DeviceSecret()) headers.emplace_back("device-secret", std::move(*secret));
  api.StartPost("account/" + std::string(action), Body(members, api.DeviceIdentifier()), std::move(headers),
                [landed = std::move(landed)](const HttpResponse& response) { landed(Read(response)); });
}

AccountAnswer AccountClient::Read(const HttpResponse& response) {
  AccountAnswer answer;
  answer.Status = response.Status;
  rapidjson::Document body;
  body.Parse(response.Body.data(), response.Body.size());
  if (body.HasParseError() || !body.IsObject()) {
    answer.Error = response.Succeeded() ? "the answer is not a JSON object" : response.Error;
    return answer;
  }
  answer.Error = Member(body, "Error");
  // The server's own words win; the transport's reason fills in only for a failed response without
  // them. A 200 that carries an Error still counts as not succeeded.
  if (answer.Error.empty() && !response.Succeeded()) answer.Error = response.Error;
  answer.Email = Member(body, "Email");
  answer.Name = Member(body, "Name");
  answer.IdToken = Member(body, "IdToken");
  if (!answer.IdToken.empty()) engine::ErrorLog::TreatAsSecret(answer.IdToken);
  const auto canMove = body.FindMember("CanMoveGame");
  // IsBool is tested first because GetBool asserts on other types; a missing or non-boolean member
  // reads as false.
  answer.CanMoveGame = canMove != body.MemberEnd() && canMove->value.IsBool() && canMove->value.GetBool();
  if (const auto secret = response.Header("device-secret")) answer.DeviceSecret = std::string(*secret);
  return answer;
}

}  // namespace game
