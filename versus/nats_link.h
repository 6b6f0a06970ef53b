// A connection to a NATS server (or a cluster: several addresses separated by
// commas), as the match service and the games open it. The address says how
// to log in: "nats://TOKEN@host:4222", "nats://USER:PASSWORD@host:4222", and
// "tls://..." for an encrypted connection (checked against the system's
// certificate authorities, or the file named by TESSOLVANE_NATS_CA). It
// reconnects by itself for as long as it lives; messages for a subscription
// arrive on the client library's own threads.
#pragma once

#include <functional>
#include <memory>
#include <string>

struct __natsConnection;
struct __natsSubscription;
struct __kvStore;
struct __jsCtx;

namespace versus {

// The address with every login (token, user, password) replaced by "***": what may be shown or logged.
std::string redact_url(const std::string& urls);

struct NatsMessage {
  const char* data;
  size_t size;
  const char* subject;
  const char* reply;  // empty when none
};
using NatsHandler = std::function<void(const NatsMessage&)>;

class NatsLink {
 public:
  // Connects to `urls`; null with `error` set (the address redacted) when no server answers.
  // `retry`: keep trying in the background when none answers yet (the service does).
  static std::unique_ptr<NatsLink> connect(const std::string& urls, const std::string& name, std::string* error,
                                           bool retry = false);
  ~NatsLink();
  NatsLink(const NatsLink&) = delete;
  NatsLink& operator=(const NatsLink&) = delete;

  // Messages on `subject` (in `queue`'s group when not empty) go to `handler` until the link is destroyed.
  bool subscribe(const std::string& subject, const std::string& queue, NatsHandler handler);
  bool publish(const std::string& subject, const std::string& data, const std::string& reply = "");
  // A new inbox subject only this connection listens on.
  std::string new_inbox();
  bool flush(int timeout_ms = 2000);
  // A request and its answer (empty on time-out).
  std::string request(const std::string& subject, const std::string& data, int timeout_ms);
  bool connected() const;
  __natsConnection* raw() const { return nc_; }

 private:
  NatsLink() = default;
  struct Subscription;
  __natsConnection* nc_ = nullptr;
  std::vector<std::unique_ptr<Subscription>> subs_;
};

// A key-value bucket of NATS JetStream: each value carries a revision, and an update names the revision it
// replaces, so of two writers racing on one key exactly one succeeds.
class KeyValue {
 public:
  // Opens `bucket`, creating it (with `replicas` copies, entries kept at most `max_age_s`) when missing.
  static std::unique_ptr<KeyValue> open(NatsLink& link, const std::string& bucket, int replicas, int64_t max_age_s,
                                        std::string* error, int wait_ms = 20000);
  ~KeyValue();
  struct Entry {
    std::string value;
    uint64_t revision = 0;  // 0: no such key
  };
  enum class Status { ok, missing, conflict, failed };
  Status get(const std::string& key, Entry& out);
  // Writes `value` if the key's revision is still `revision` (0: the key must not exist).
  Status update(const std::string& key, const std::string& value, uint64_t revision);
  Status put(const std::string& key, const std::string& value);
  Status remove(const std::string& key);
  std::vector<std::string> keys();

 private:
  KeyValue() = default;
  __jsCtx* js_ = nullptr;
  __kvStore* kv_ = nullptr;
  std::string bucket_;
};

}  // namespace versus
