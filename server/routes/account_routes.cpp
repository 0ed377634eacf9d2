/*
 * Answers the account calls create, sign-in, refresh and move. Handle checks the request, copies
 * it into a Call and passes it to the method for its action. Create and SignIn check their input
 * and the attempt limits at once, then leave hashing and storage work to the Hashing executor,
 * which sends the answer later; Refresh and Move do their storage work on the calling thread.
 * Prove decides whether the caller holds the device it names, and its result governs linking,
 * renewing a link and moving a game. SignedIn builds the answer with a new token for all but Move.
 */
#include "server/routes/account_routes.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <exception>

#include "game/records/json_reader.h"
#include "game/records/member_matcher.h"
#include "server/http/api_answers.h"
#include "server/routes/path_segment.h"
#include "server/security/passphrases.h"
#include "server/security/secrets.h"

namespace server {

namespace {

constexpr size_t DeviceSecretLength = 32;
constexpr size_t LongestEmail = 254;

// Why a call for a bound device that does not show its secret is refused.
const char* BoundRefusal(bool secretSent) {
  return secretSent ? "wrong device-secret" : "this device is bound: send its device-secret header";
}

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

// A 429 telling when to come back, when a limiter gave a wait.
std::optional<HttpResponse> TooMany(std::string_view action, std::optional<int> wait, std::string_view message) {
  if (!wait) return std::nullopt;
  auto response = Refuse(action, 429, message);
  response.Headers.emplace_back("Retry-After", std::to_string(*wait));
  return response;
}

// An address as accounts key it: lower case, one "@" with text on both sides, no spaces or controls.
std::optional<std::string> FoldEmail(std::string_view email) {
  // The shortest address that can pass is like a@b, three bytes.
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

// Keeps a header that was not sent (nullopt) apart from one sent empty; BoundRefusal words its
// message by that difference.
std::optional<std::string> CopyOf(const std::string* header) {
  return header ? std::optional<std::string>(*header) : std::nullopt;
}

// A missing member and one that is not a string both read as "", so the checks that follow have
// one case to handle. The length is passed on because a JSON string may contain a NUL.
std::string Member(const rapidjson::Document& body, const char* name) {
  const auto member = body.FindMember(name);
  if (member == body.MemberEnd() || !member->value.IsString()) return "";
  return std::string(member->value.GetString(), member->value.GetStringLength());
}

}  // namespace

// A copy of what the request says, so that work left for Later owns it.
struct AccountRoutes::Call {
  std::string Action;
  std::string Device;
  std::string Email;
  std::string Passphrase;
  std::string IdToken;
  std::optional<std::string> DeviceSecret;
  std::string ClientNetwork;
};

// The references are kept, so what they name must outlive this object. Work queued on `hashing`
// captures `this`: the executor must be drained before this object goes. `cache` and `metrics` may
// be null.
AccountRoutes::AccountRoutes(Storage& records, AccountStorage& accounts, AccountTokens tokens,
                             StorageExecutor& hashing, std::function<int64_t()> unixSeconds,
                             std::function<double()> steadySeconds, RecordCache* cache, ServerMetrics* metrics)
    : Records(records),
      Accounts(accounts),
      Tokens(tokens),
      Hashing(hashing),
      UnixSeconds(std::move(unixSeconds)),
      SteadySeconds(std::move(steadySeconds)),
      Cache(cache),
      Metrics(metrics) {}

std::optional<HttpResponse> AccountRoutes::Handle(const HttpRequest& request, std::string_view action,
                                                  bool mayUseStorage) {
  // The refusal names "-" instead of the action asked for, so made-up actions do not each become a
  // route name of their own.
  if (action != "create" && action != "sign-in" && action != "refresh" && action != "move")
    return Refuse("-", 404, "no such route");
  if (request.Method != "POST") {
    auto response = Refuse(action, 405, "use POST on this route");
    response.Headers.emplace_back("Allow", "POST");
    return response;
  }
  // Create and sign-in touch the storage only on a hashing thread, so they may go on even when
  // this thread must not use it. Refresh and move would use it right here, so they return nullopt
  // instead. That happens before any limiter is asked, so such a call has used up no attempt if it
  // is handled again.
  const bool hashes = action == "create" || action == "sign-in";
  if (!hashes && !mayUseStorage) return std::nullopt;
  if (request.Body.size() > LongestBody) return Refuse(action, 413, "an account request is at most 8 KiB");
  std::string text;
  rapidjson::Document body;
  if (const base::Result<> read = game::ParseJson(request.Body, text, body); !read)
    return Refuse(action, 400, "malformed body: " + read.Error().ToString());
  if (!body.IsObject()) return Refuse(action, 400, "the body must be a JSON object");
  // Filled by position: the order must follow Call's fields, several of which are strings that
  // could be swapped without a compile error.
  Call call{std::string(action), Member(body, "Device"),     Member(body, "Email"),
            Member(body, "Passphrase"), Member(body, "IdToken"), CopyOf(request.Header("device-secret")),
            request.ClientNetwork};
  if (!IsValidDeviceId(call.Device)) return Refuse(action, 400, "\"Device\" must be a valid device id");
  if (action == "create") return Create(call);
  if (action == "sign-in") return SignIn(call);
  if (action == "refresh") return Refresh(call);
  return Move(call);
}

HttpResponse AccountRoutes::Create(const Call& call) {
  const auto email = FoldEmail(call.Email);
  if (!email) return Refuse(call.Action, 400, "\"Email\" must be an e-mail address");
  if (call.Passphrase.size() < Passphrases::MinLength || call.Passphrase.size() > Passphrases::MaxLength)
    return Refuse(call.Action, 400, "\"Passphrase\" must be 10 to 1024 bytes long");
  // The limits come after the format checks, so a mistyped address costs no attempt. The network
  // is asked first: a call refused there does not use up the attempts of the account it names.
  if (auto refusal = OverNetworkLimit(call)) return *refusal;
  if (auto refusal = OverAccountLimit(call, *email)) return *refusal;
  // The lambda holds copies of the call and the address, because it runs after this method has
  // returned.
  return OnHashingThread(call, [this, call, email = *email] {
    // Proved before the hash, so a call without the bound device's secret is refused without that
    // cost.
    const DeviceProof proof = Prove(call);
    if (!proof.Holds) return Refuse(call.Action, 403, BoundRefusal(call.DeviceSecret.has_value()));
    if (!Accounts.CreateAccount(email, Passphrases::Hash(call.Passphrase), call.Device, proof.LinkSecretHash))
      return Refuse(call.Action, 409, "an account with this e-mail exists");
    return SignedIn(email, call, proof);
  });
}

HttpResponse AccountRoutes::SignIn(const Call& call) {
  const auto email = FoldEmail(call.Email);
  if (!email || call.Passphrase.empty() || call.Passphrase.size() > Passphrases::MaxLength)
    return Refuse(call.Action, 400, "\"Email\" and \"Passphrase\" are needed");
  if (auto refusal = OverNetworkLimit(call)) return *refusal;
  if (auto refusal = OverAccountLimit(call, *email)) return *refusal;
  return OnHashingThread(call, [this, call, email = *email] {
    const auto account = Accounts.FindAccount(email);
    // An unknown address and a wrong passphrase get the same status and words, so the answer's
    // text does not tell whether an account exists.
    if (!account) {
      Passphrases::VerifyNothing(call.Passphrase);
      return Refuse(call.Action, 401, "wrong e-mail or passphrase");
    }
    if (!Passphrases::Verify(call.Passphrase, account->PassphraseHash))
      return Refuse(call.Action, 401, "wrong e-mail or passphrase");
    const DeviceProof proof = Prove(call);
    // A device is linked only by a call that may link it; any other still signs in, unlinked.
    if (!account->Device && proof.Holds) Accounts.LinkDeviceIfNone(email, call.Device, proof.LinkSecretHash);
    // `account` was read before any link made above. If there was none then, its Device is still
    // empty and this does nothing; it matters only for a link that already existed.
    RenewLink(*account, call, proof);
    return SignedIn(email, call, proof);
  });
}

// A valid token is not enough: the account must still be found. The answer carries a newly issued
// token. The device proof is not required here; it only decides whether the link is renewed and
// whether a move is offered.
HttpResponse AccountRoutes::Refresh(const Call& call) {
  const auto email = Tokens.Verify(call.IdToken, UnixSeconds());
  const auto account = email ? Accounts.FindAccount(*email) : std::nullopt;
  if (!account) return Refuse(call.Action, 401, "the token is not valid or has expired");
  const DeviceProof proof = Prove(call);
  RenewLink(*account, call, proof);
  return SignedIn(*email, call, proof);
}

HttpResponse AccountRoutes::Move(const Call& call) {
  // The network limit is asked before the token is looked at, so bad tokens count too. The
  // account's limit has to wait, as its address comes from the token.
  if (auto refusal = OverNetworkLimit(call)) return *refusal;
  const auto email = Tokens.Verify(call.IdToken, UnixSeconds());
  const auto account = email ? Accounts.FindAccount(*email) : std::nullopt;
  if (!account) return Refuse(call.Action, 401, "the token is not valid or has expired");
  if (auto refusal = OverAccountLimit(call, *email)) return *refusal;
  // The game goes onto a device the caller holds; only the account's own device may take a new secret
  // without its old one, and the storage takes it only while the account's link to it holds.
  const DeviceProof proof = Prove(call);
  // Device is optional: for an account with no linked device the comparison is true, so the proof
  // is required.
  if (account->Device != call.Device && !proof.Holds)
    return Refuse(call.Action, 403, BoundRefusal(call.DeviceSecret.has_value()));
  RenewLink(*account, call, proof);
  // A new secret is made for each move. The storage is given only its SHA-256, and the caller gets
  // the secret itself in the answer's header.
  std::string secret = RandomToken(DeviceSecretLength);
  const std::string device = call.Device;
  // Gives the moved document its new device id. A document that does not parse or is not an object
  // is returned unchanged. An existing member keeps the spelling of its name and gets only a new
  // value.
  const auto rewrite = [&device](std::string_view document) {
    std::string text;
    rapidjson::Document record;
    if (!game::ParseJson(document, text, record, game::MemberNames::IgnoringCase) || !record.IsObject()) {
      return std::string(document);
    }
    rapidjson::Value id(device.data(), static_cast<rapidjson::SizeType>(device.size()), record.GetAllocator());
    // The member the game reads as the device id, in whatever letter case (one at most, the reader saw to it).
    const auto member = std::find_if(record.MemberBegin(), record.MemberEnd(), [](const auto& m) {
      return game::EqualIgnoringCase({m.name.GetString(), m.name.GetStringLength()}, "DeviceUniqueIdentifier");
    });
    if (member != record.MemberEnd()) {
      // RapidJSON assignment moves the value and leaves `id` null, as AddMember does; only one of
      // the two branches may use it.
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
    // Runs on each return below and also when MoveRecord throws. Forgetting after the move drops
    // anything cached while it was running. The references name locals declared before `forget`,
    // which are destroyed after it.
    ~ForgetAtEnd() {
      if (!Cache) return;
      Cache->Forget(Target);
      if (Linked) Cache->Forget(*Linked);
    }
  } forget{Cache, device, account->Device};
  switch (Accounts.MoveRecord(*email, call.Device, Sha256Hex(secret), rewrite)) {
    case MoveOutcome::TargetHasRecord: return Refuse(call.Action, 409, "this device has a game of its own");
    case MoveOutcome::NothingToMove: return Refuse(call.Action, 409, "the account has no saved game to move");
    case MoveOutcome::LinkDoesNotHold:
      return Refuse(call.Action, 403,
                    "the account was not linked to its device with that device's secret: sign in on that device first");
    case MoveOutcome::Moved: break;
  }
  auto response = Answer(call.Action, 200, "{\"Moved\":true}");
  response.Headers.emplace_back("device-secret", std::move(secret));
  return response;
}

HttpResponse AccountRoutes::SignedIn(const std::string& email, const Call& call, const DeviceProof& proof) {
  // Read again rather than passed in, because the caller may just have created the account or
  // changed its link.
  const auto account = Accounts.FindAccount(email);
  const bool canMove = account && CanMoveHere(*account, call, proof);
  std::string body = "{\"Email\":" + JsonString(email) + ",\"Name\":" + JsonString(email.substr(0, email.find('@'))) +
                     ",\"IdToken\":" + JsonString(Tokens.Issue(email, UnixSeconds())) +
                     ",\"CanMoveGame\":" + (canMove ? "true" : "false") + "}";
  return Answer(call.Action, 200, std::move(body));
}

// For a bound device, Holds means the secret sent hashes to the bound one, and only then is there
// a hash to link under. An unbound device is held by whoever calls, and the link hash stays empty
// unless an acceptable secret was sent.
AccountRoutes::DeviceProof AccountRoutes::Prove(const Call& call) {
  DeviceProof proof;
  proof.Bound = Records.DeviceSecretHash(call.Device);
  if (proof.Bound) {
    proof.Holds = call.DeviceSecret && ConstantTimeEquals(Sha256Hex(*call.DeviceSecret), *proof.Bound);
    if (proof.Holds) proof.LinkSecretHash = proof.Bound;
    return proof;
  }
  // Not bound: the link is made under the secret this device will bind (a client sends the one it keeps).
  proof.Holds = true;
  if (call.DeviceSecret && IsAcceptableDeviceSecret(*call.DeviceSecret))
    proof.LinkSecretHash = Sha256Hex(*call.DeviceSecret);
  return proof;
}

// Tells the client whether to offer a move. On the account's own device that is when it is bound
// and the caller cannot show its secret; on another device, when the caller holds it, it has no
// record and the linked device has one. In both cases the link must hold against the linked
// device's current secret.
bool AccountRoutes::CanMoveHere(const Account& account, const Call& call, const DeviceProof& proof) {
  if (!account.Device) return false;
  const bool here = *account.Device == call.Device;
  if (!account.LinkHolds(here ? proof.Bound : Records.DeviceSecretHash(*account.Device))) return false;
  if (here) return proof.Bound && !proof.Holds;  // this device lost its secret
  return proof.Holds && !Records.LoadDocument(call.Device) && Accounts.HasRecord(*account.Device);
}

// Writes only when the link's hash differs from the bound secret the caller has just shown, so
// repeated refreshes with an up-to-date link cost no write.
void AccountRoutes::RenewLink(const Account& account, const Call& call, const DeviceProof& proof) {
  if (account.Device == call.Device && proof.Bound && proof.Holds && account.LinkSecretHash != proof.Bound)
    Accounts.ConfirmLink(account.Email, call.Device, *proof.Bound);
}

std::optional<HttpResponse> AccountRoutes::OverNetworkLimit(const Call& call) {
  return Counted(TooMany(call.Action, NetworkAttempts.Take(call.ClientNetwork, SteadySeconds()),
                         "too many attempts from this network, wait a minute"));
}

std::optional<HttpResponse> AccountRoutes::OverAccountLimit(const Call& call, std::string_view email) {
  return Counted(
      TooMany(call.Action, AccountAttempts.Take(email, SteadySeconds()), "too many attempts, wait a minute"));
}

// Passes the refusal through unchanged and counts it; no refusal means the attempt may go on.
std::optional<HttpResponse> AccountRoutes::Counted(std::optional<HttpResponse> refusal) {
  if (refusal && Metrics) Metrics->AttemptRefused();
  return refusal;
}

// Returns a response whose Later starts the work; the real answer goes through `send`, from a
// hashing thread. The action is copied because the call is gone by then.
HttpResponse AccountRoutes::OnHashingThread(const Call& call, std::function<HttpResponse()> work) {
  HttpResponse later;
  later.Later = [this, action = call.Action, work = std::move(work)](std::function<void(HttpResponse)> send) {
    const auto busy = [action, send] {
      auto response = Refuse(action, 429, "too many sign-ins at once, try again in a moment");
      response.Headers.emplace_back("Retry-After", "1");
      send(std::move(response));
    };
    const auto run = [action, work, send] {
      HttpResponse response;
      // Failures are turned into an answer here, so the waiting client still gets one. The route
      // is set by hand because FailureAnswer is not told the action.
      try {
        response = work();
      } catch (const std::exception&) {
        response = FailureAnswer();
        response.Route = "account/" + action;
      }
      send(std::move(response));
    };
    // Busy at once when the queue is full, or later when no hashing thread took it within the storage wait.
    if (!Hashing.Submit({run, busy})) busy();
  };
  return later;
}

}  // namespace server
