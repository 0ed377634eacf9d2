#include "server/routes/account_routes.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

#include "game/records/json_reader.h"
#include "server/http/api_answers.h"
#include "server/routes/path_segment.h"
#include "server/security/passphrases.h"
#include "server/security/secrets.h"

namespace server {

namespace {

constexpr size_t DeviceSecretLength = 32;
constexpr size_t LongestEmail = 254;

struct Refusal {
  int Status;
  const char* Message;
};

HttpResponse Answer(std::string_view action, int status, std::string body) {
  HttpResponse response;
  response.Status = status;
  response.Body = std::move(body);
  response.Route = "account/" + std::string(action);
  return response;
}

HttpResponse Refuse(std::string_view action, int status, std::string_view message) {
  return Answer(action, status, ErrorBody(message));
}

// An address as accounts key it: lower case, one "@" with text on both sides, no spaces or controls.
std::optional<std::string> FoldEmail(std::string_view email) {
  if (email.size() < 3 || email.size() > LongestEmail) return std::nullopt;
  const size_t at = email.find('@');
  if (at == 0 || at == std::string_view::npos || at + 1 == email.size() || email.find('@', at + 1) != std::string_view::npos)
    return std::nullopt;
  std::string folded;
  for (char c : email) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F || c == '|') return std::nullopt;
    folded += static_cast<char>(byte < 0x80 ? std::tolower(byte) : byte);
  }
  return folded;
}

std::string Member(const rapidjson::Document& body, const char* name) {
  const auto member = body.FindMember(name);
  if (member == body.MemberEnd() || !member->value.IsString()) return "";
  return std::string(member->value.GetString(), member->value.GetStringLength());
}

}  // namespace

struct AccountRoutes::Call {
  std::string_view Action;
  std::string Device;
  std::string Email;
  std::string Passphrase;
  std::string IdToken;
  const std::string* DeviceSecret = nullptr;
};

AccountRoutes::AccountRoutes(Storage& records, AccountStorage& accounts, AccountTokens tokens,
                             std::function<int64_t()> unixSeconds, std::function<double()> steadySeconds,
                             RecordCache* cache, ServerMetrics* metrics)
    : Records(records),
      Accounts(accounts),
      Tokens(tokens),
      UnixSeconds(std::move(unixSeconds)),
      SteadySeconds(std::move(steadySeconds)),
      Cache(cache),
      Metrics(metrics) {}

HttpResponse AccountRoutes::Handle(const HttpRequest& request, std::string_view action) {
  if (action != "create" && action != "sign-in" && action != "refresh" && action != "move")
    return Refuse("-", 404, "no such route");
  if (request.Method != "POST") {
    auto response = Refuse(action, 405, "use POST on this route");
    response.Headers.emplace_back("Allow", "POST");
    return response;
  }
  std::string text;
  rapidjson::Document body;
  if (const base::Result<> read = game::ParseJson(request.Body, text, body); !read)
    return Refuse(action, 400, "malformed body: " + read.Error().ToString());
  if (!body.IsObject()) return Refuse(action, 400, "the body must be a JSON object");
  Call call{action, Member(body, "Device"), Member(body, "Email"), Member(body, "Passphrase"), Member(body, "IdToken"),
            request.Header("device-secret")};
  if (!IsValidDeviceId(call.Device)) return Refuse(action, 400, "\"Device\" must be a valid device id");
  if (action == "create") return Create(call);
  if (action == "sign-in") return SignIn(call);
  if (action == "refresh") return Refresh(call);
  return Move(call);
}

HttpResponse AccountRoutes::RefuseAttempt(std::string_view action) {
  if (Metrics) Metrics->AttemptRefused();
  return Refuse(action, 429, "too many attempts, wait a minute");
}

HttpResponse AccountRoutes::Create(const Call& call) {
  const auto email = FoldEmail(call.Email);
  if (!email) return Refuse(call.Action, 400, "\"Email\" must be an e-mail address");
  if (call.Passphrase.size() < Passphrases::MinLength || call.Passphrase.size() > Passphrases::MaxLength)
    return Refuse(call.Action, 400, "\"Passphrase\" must be 10 to 1024 bytes long");
  if (!Attempts.Allow(*email, SteadySeconds())) return RefuseAttempt(call.Action);
  if (!Accounts.CreateAccount(*email, Passphrases::Hash(call.Passphrase), call.Device))
    return Refuse(call.Action, 409, "an account with this e-mail exists");
  return SignedIn(*email, call);
}

HttpResponse AccountRoutes::SignIn(const Call& call) {
  const auto email = FoldEmail(call.Email);
  if (!email || call.Passphrase.empty() || call.Passphrase.size() > Passphrases::MaxLength)
    return Refuse(call.Action, 400, "\"Email\" and \"Passphrase\" are needed");
  if (!Attempts.Allow(*email, SteadySeconds())) return RefuseAttempt(call.Action);
  const auto account = Accounts.FindAccount(*email);
  if (!account) {
    Passphrases::VerifyNothing(call.Passphrase);
    return Refuse(call.Action, 401, "wrong e-mail or passphrase");
  }
  if (!Passphrases::Verify(call.Passphrase, account->PassphraseHash))
    return Refuse(call.Action, 401, "wrong e-mail or passphrase");
  Accounts.LinkDeviceIfNone(*email, call.Device);
  return SignedIn(*email, call);
}

HttpResponse AccountRoutes::Refresh(const Call& call) {
  const auto email = Tokens.Verify(call.IdToken, UnixSeconds());
  if (!email || !Accounts.FindAccount(*email)) return Refuse(call.Action, 401, "the token is not valid or has expired");
  return SignedIn(*email, call);
}

HttpResponse AccountRoutes::Move(const Call& call) {
  const auto email = Tokens.Verify(call.IdToken, UnixSeconds());
  const auto account = email ? Accounts.FindAccount(*email) : std::nullopt;
  if (!account) return Refuse(call.Action, 401, "the token is not valid or has expired");
  // Only the account's own device may take a new secret without its old one; any other bound device
  // proves it is the caller's first.
  if (account->Device != call.Device && !HoldsDeviceSecret(call))
    return Refuse(call.Action, 403, "this device is bound: send its device-secret header");
  std::string secret = RandomToken(DeviceSecretLength);
  const std::string device = call.Device;
  const auto rewrite = [&device](std::string_view document) {
    std::string text;
    rapidjson::Document record;
    if (!game::ParseJson(document, text, record) || !record.IsObject()) return std::string(document);
    rapidjson::Value id(device.data(), static_cast<rapidjson::SizeType>(device.size()), record.GetAllocator());
    if (auto member = record.FindMember("DeviceUniqueIdentifier"); member != record.MemberEnd()) {
      member->value = id;
    } else {
      record.AddMember("DeviceUniqueIdentifier", id, record.GetAllocator());
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    record.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
  };
  // Both devices' records and secrets may change, also when the move fails half-way through a commit.
  struct ForgetAtEnd {
    RecordCache* Cache;
    const std::string& Target;
    const std::optional<std::string>& Linked;
    ~ForgetAtEnd() {
      if (!Cache) return;
      Cache->Forget(Target);
      if (Linked) Cache->Forget(*Linked);
    }
  } forget{Cache, device, account->Device};
  switch (Accounts.MoveRecord(*email, call.Device, Sha256Hex(secret), rewrite)) {
    case MoveOutcome::TargetHasRecord: return Refuse(call.Action, 409, "this device has a game of its own");
    case MoveOutcome::NothingToMove: return Refuse(call.Action, 409, "the account has no saved game to move");
    case MoveOutcome::Moved: break;
  }
  auto response = Answer(call.Action, 200, "{\"Moved\":true}");
  response.Headers.emplace_back("device-secret", std::move(secret));
  return response;
}

HttpResponse AccountRoutes::SignedIn(const std::string& email, const Call& call) {
  const auto account = Accounts.FindAccount(email);
  bool canMove = false;
  if (account && account->Device) {
    if (*account->Device == call.Device) {
      canMove = Records.DeviceSecretHash(call.Device) && !HoldsDeviceSecret(call);
    } else {
      canMove = !Records.LoadDocument(call.Device) && Accounts.HasRecord(*account->Device);
    }
  }
  std::string body = "{\"Email\":" + JsonString(email) + ",\"Name\":" + JsonString(email.substr(0, email.find('@'))) +
                     ",\"IdToken\":" + JsonString(Tokens.Issue(email, UnixSeconds())) +
                     ",\"CanMoveGame\":" + (canMove ? "true" : "false") + "}";
  return Answer(call.Action, 200, std::move(body));
}

bool AccountRoutes::HoldsDeviceSecret(const Call& call) {
  const auto hash = Records.DeviceSecretHash(call.Device);
  if (!hash) return true;
  return call.DeviceSecret && ConstantTimeEquals(Sha256Hex(*call.DeviceSecret), *hash);
}

}  // namespace server
