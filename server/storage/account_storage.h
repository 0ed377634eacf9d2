// Where player accounts live: an e-mail address (folded to lower case), the Argon2id hash of its passphrase,
// and the device whose record is the account's game, with the device secret its link was made under. Backends
// share the contract of Storage (atomic operations, safe from many threads, a database failure throws
// StorageError) and the database of the player records, so a move changes records, device secrets and the
// account in one transaction.
//
// A link proves its device only while the device still holds the secret the link was made under (the SHA-256
// hex the records keep): then the account's passphrase may move the device's game or give it a new secret.
// A link made while the device had no secret, with none offered, holds while the device still has none.
// Links stored before links kept their secret have none, so they prove a bound device of nothing until the
// device shows its secret again (ConfirmLink).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace server {

struct Account {
  std::string Email;
  std::string PassphraseHash;                 // crypto_pwhash_str form, never the passphrase
  std::optional<std::string> Device;          // the device whose record is this account's game
  std::optional<std::string> LinkSecretHash;  // the device secret hash the link to Device was made under

  // Whether the link proves its device, given the secret hash the device holds now (none when unbound).
  bool LinkHolds(const std::optional<std::string>& deviceSecretHash) const {
    return Device && LinkSecretHash == deviceSecretHash;
  }
};

enum class MoveOutcome {
  Moved,            // the record is now the target's; the target holds the new secret
  TargetHasRecord,  // the target device has a game of its own: nothing changed
  NothingToMove,    // the account has no linked device with a record: nothing changed
  LinkDoesNotHold,  // the account's link no longer proves its device (see above): nothing changed
};

class AccountStorage {
 public:
  virtual ~AccountStorage() = default;

  // Makes the account linked to device under linkSecretHash; false when the e-mail has one already.
  virtual bool CreateAccount(std::string_view email, std::string_view passphraseHash, std::string_view device,
                             const std::optional<std::string>& linkSecretHash) = 0;
  virtual std::optional<Account> FindAccount(std::string_view email) = 0;
  // Links device to the account, under linkSecretHash, when it has no device yet.
  virtual void LinkDeviceIfNone(std::string_view email, std::string_view device,
                                const std::optional<std::string>& linkSecretHash) = 0;
  // The account's link to device is made under secretHash now (the device showed that secret); nothing when
  // the account is linked to another device.
  virtual void ConfirmLink(std::string_view email, std::string_view device, std::string_view secretHash) = 0;
  virtual bool HasRecord(std::string_view device) = 0;
  // In one transaction, once the account's link holds: the record of the account's device becomes target's
  // (its document passed through rewrite, its grant clocks kept, its stored save number cleared so target's
  // own numbering applies), the old device's record and secret go, target's secret becomes secretHash and
  // the account is linked to target under it. When target is the linked device already, only its secret is
  // replaced (a device that lost it).
  virtual MoveOutcome MoveRecord(std::string_view email, std::string_view target, std::string_view secretHash,
                                 const std::function<std::string(std::string_view document)>& rewrite) = 0;
};

}  // namespace server
