#include "versus/nats_link.h"

#include <nats/nats.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace versus {

namespace {

std::vector<std::string> split_urls(const std::string& urls) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= urls.size()) {
    size_t comma = urls.find(',', start);
    if (comma == std::string::npos) comma = urls.size();
    std::string one = urls.substr(start, comma - start);
    while (!one.empty() && one.front() == ' ') one.erase(0, 1);
    while (!one.empty() && one.back() == ' ') one.pop_back();
    if (!one.empty()) out.push_back(one);
    start = comma + 1;
  }
  return out;
}

std::string status_text(natsStatus s) {
  std::string text = natsStatus_GetText(s);
  return text;
}

}  // namespace

std::string redact_url(const std::string& urls) {
  std::string out;
  for (const std::string& url : split_urls(urls)) {
    if (!out.empty()) out += ",";
    const size_t scheme = url.find("://");
    const size_t from = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t at = url.find('@', from);
    const size_t slash = url.find('/', from);
    if (at != std::string::npos && (slash == std::string::npos || at < slash))
      out += url.substr(0, from) + "***" + url.substr(at);
    else
      out += url;
  }
  return out;
}

struct NatsLink::Subscription {
  natsSubscription* sub = nullptr;
  NatsHandler handler;
  static void on_message(natsConnection*, natsSubscription*, natsMsg* msg, void* closure) {
    auto* self = static_cast<Subscription*>(closure);
    const char* reply = natsMsg_GetReply(msg);
    NatsMessage m{natsMsg_GetData(msg), static_cast<size_t>(natsMsg_GetDataLength(msg)), natsMsg_GetSubject(msg),
                  reply ? reply : ""};
    self->handler(m);
    natsMsg_Destroy(msg);
  }
};

std::unique_ptr<NatsLink> NatsLink::connect(const std::string& urls, const std::string& name, std::string* error,
                                            bool retry) {
  const std::vector<std::string> list = split_urls(urls);
  if (list.empty()) {
    if (error) *error = "no server address";
    return nullptr;
  }
  natsOptions* opts = nullptr;
  if (natsOptions_Create(&opts) != NATS_OK) {
    if (error) *error = "cannot set up a connection";
    return nullptr;
  }
  std::vector<const char*> servers;
  bool secure = false;
  for (const std::string& u : list) {
    servers.push_back(u.c_str());
    secure = secure || u.rfind("tls://", 0) == 0;
  }
  natsStatus s = natsOptions_SetServers(opts, servers.data(), static_cast<int>(servers.size()));
  if (s == NATS_OK) s = natsOptions_SetName(opts, name.c_str());
  if (s == NATS_OK) s = natsOptions_SetMaxReconnect(opts, -1);
  if (s == NATS_OK) s = natsOptions_SetReconnectWait(opts, 100);
  if (s == NATS_OK) s = natsOptions_SetTimeout(opts, 2000);
  if (s == NATS_OK) s = natsOptions_SetPingInterval(opts, 2000);
  if (s == NATS_OK) s = natsOptions_SetMaxPingsOut(opts, 2);
  if (s == NATS_OK) s = natsOptions_SetNoRandomize(opts, false);
  if (s == NATS_OK && secure) {
    s = natsOptions_SetSecure(opts, true);
    const char* ca = std::getenv("TESSOLVANE_NATS_CA");
    const char* file = ca && *ca ? ca : "/etc/ssl/certs/ca-certificates.crt";
    if (s == NATS_OK) s = natsOptions_LoadCATrustedCertificates(opts, file);
  }
  if (s == NATS_OK && retry) s = natsOptions_SetRetryOnFailedConnect(opts, true, nullptr, nullptr);
  std::unique_ptr<NatsLink> link(new NatsLink());
  if (s == NATS_OK) s = natsConnection_Connect(&link->nc_, opts);
  natsOptions_Destroy(opts);
  if (s != NATS_OK && !(retry && s == NATS_NOT_YET_CONNECTED)) {
    if (error) *error = "cannot connect to " + redact_url(urls) + ": " + status_text(s);
    if (link->nc_) natsConnection_Destroy(link->nc_);
    link->nc_ = nullptr;
    return nullptr;
  }
  return link;
}

NatsLink::~NatsLink() {
  for (auto& sub : subs_) natsSubscription_Unsubscribe(sub->sub);
  if (nc_) natsConnection_Close(nc_);
  for (auto& sub : subs_) natsSubscription_Destroy(sub->sub);
  if (nc_) natsConnection_Destroy(nc_);
}

bool NatsLink::subscribe(const std::string& subject, const std::string& queue, NatsHandler handler) {
  auto sub = std::make_unique<Subscription>();
  sub->handler = std::move(handler);
  natsStatus s = queue.empty()
                     ? natsConnection_Subscribe(&sub->sub, nc_, subject.c_str(), &Subscription::on_message, sub.get())
                     : natsConnection_QueueSubscribe(&sub->sub, nc_, subject.c_str(), queue.c_str(),
                                                     &Subscription::on_message, sub.get());
  if (s != NATS_OK) return false;
  // A flood waits in a bounded buffer; past it the server's messages are dropped, not the memory exhausted.
  natsSubscription_SetPendingLimits(sub->sub, 65536, 64 * 1024 * 1024);
  subs_.push_back(std::move(sub));
  return true;
}

bool NatsLink::publish(const std::string& subject, const std::string& data, const std::string& reply) {
  natsStatus s = reply.empty()
                     ? natsConnection_Publish(nc_, subject.c_str(), data.data(), static_cast<int>(data.size()))
                     : natsConnection_PublishRequest(nc_, subject.c_str(), reply.c_str(), data.data(),
                                                     static_cast<int>(data.size()));
  return s == NATS_OK;
}

std::string NatsLink::new_inbox() {
  natsInbox* inbox = nullptr;
  if (natsInbox_Create(&inbox) != NATS_OK) return "";
  std::string out = inbox;
  natsInbox_Destroy(inbox);
  return out;
}

bool NatsLink::flush(int timeout_ms) { return natsConnection_FlushTimeout(nc_, timeout_ms) == NATS_OK; }

std::string NatsLink::request(const std::string& subject, const std::string& data, int timeout_ms) {
  natsMsg* reply = nullptr;
  if (natsConnection_Request(&reply, nc_, subject.c_str(), data.data(), static_cast<int>(data.size()), timeout_ms) !=
      NATS_OK)
    return "";
  std::string out(natsMsg_GetData(reply), static_cast<size_t>(natsMsg_GetDataLength(reply)));
  natsMsg_Destroy(reply);
  return out;
}

bool NatsLink::connected() const { return nc_ && natsConnection_Status(nc_) == NATS_CONN_STATUS_CONNECTED; }

std::unique_ptr<KeyValue> KeyValue::open(NatsLink& link, const std::string& bucket, int replicas, int64_t max_age_s,
                                         std::string* error, int wait_ms) {
  std::unique_ptr<KeyValue> kv(new KeyValue());
  kv->bucket_ = bucket;
  jsOptions jo;
  jsOptions_Init(&jo);
  jo.Wait = 5000;
  if (natsConnection_JetStream(&kv->js_, link.raw(), &jo) != NATS_OK) {
    if (error) *error = "no JetStream on this connection";
    return nullptr;
  }
  // A cluster that has just started elects its JetStream leader first: ask again for a while.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  natsStatus s = NATS_ERR;
  for (;;) {
    s = js_KeyValue(&kv->kv_, kv->js_, bucket.c_str());
    if (s != NATS_OK) {
      kvConfig cfg;
      kvConfig_Init(&cfg);
      cfg.Bucket = bucket.c_str();
      cfg.History = 1;
      cfg.Replicas = replicas;
      cfg.TTL = max_age_s * 1000000000;  // nanoseconds
      cfg.MaxValueSize = 64 * 1024;
      s = js_CreateKeyValue(&kv->kv_, kv->js_, &cfg);
    }
    if (s == NATS_OK || std::chrono::steady_clock::now() > until) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  if (s != NATS_OK) {
    natsStatus last = NATS_OK;
    const char* why = nats_GetLastError(&last);
    if (error) *error = "cannot open the key-value bucket " + bucket + ": " + (why ? why : status_text(s));
    return nullptr;
  }
  return kv;
}

KeyValue::~KeyValue() {
  if (kv_) kvStore_Destroy(kv_);
  if (js_) jsCtx_Destroy(js_);
}

KeyValue::Status KeyValue::get(const std::string& key, Entry& out) {
  kvEntry* e = nullptr;
  natsStatus s = kvStore_Get(&e, kv_, key.c_str());
  if (s == NATS_NOT_FOUND) {
    return Status::missing;
  }
  if (s != NATS_OK) return Status::failed;
  out.value.assign(static_cast<const char*>(kvEntry_Value(e)), static_cast<size_t>(kvEntry_ValueLen(e)));
  out.revision = kvEntry_Revision(e);
  kvEntry_Destroy(e);
  return Status::ok;
}

KeyValue::Status KeyValue::update(const std::string& key, const std::string& value, uint64_t revision) {
  // The server checks the revision a write replaces; on a cluster (nats-server 2.9) two writes naming the
  // same revision can both pass that check while neither is stored yet. Each write also carries a message
  // id made of the key and that revision, which the stream's leader lets through only once: of two
  // writers racing on one revision exactly one is stored, the other is told it is a duplicate.
  const std::string subject = "$KV." + bucket_ + "." + key;
  const std::string id = key + ":" + std::to_string(revision);
  natsMsg* msg = nullptr;
  if (natsMsg_Create(&msg, subject.c_str(), nullptr, value.data(), static_cast<int>(value.size())) != NATS_OK)
    return Status::failed;
  natsMsgHeader_Set(msg, "Nats-Expected-Last-Subject-Sequence", std::to_string(revision).c_str());
  natsMsgHeader_Set(msg, "Nats-Msg-Id", id.c_str());
  jsPubAck* ack = nullptr;
  jsErrCode code = static_cast<jsErrCode>(0);
  const natsStatus s = js_PublishMsg(&ack, js_, msg, nullptr, &code);
  natsMsg_Destroy(msg);
  if (s != NATS_OK) {
    // A wrong revision: someone else wrote first. Anything else (a time-out while the cluster fails
    // over) is a failure the caller may try again.
    return s == NATS_TIMEOUT || s == NATS_NO_RESPONDERS || s == NATS_CONNECTION_CLOSED ? Status::failed
                                                                                       : Status::conflict;
  }
  const bool duplicate = ack->Duplicate;
  jsPubAck_Destroy(ack);
  return duplicate ? Status::conflict : Status::ok;
}

KeyValue::Status KeyValue::put(const std::string& key, const std::string& value) {
  uint64_t rev = 0;
  return kvStore_Put(&rev, kv_, key.c_str(), value.data(), static_cast<int>(value.size())) == NATS_OK ? Status::ok
                                                                                                      : Status::failed;
}

KeyValue::Status KeyValue::remove(const std::string& key) {
  return kvStore_Delete(kv_, key.c_str()) == NATS_OK ? Status::ok : Status::failed;
}

std::vector<std::string> KeyValue::keys() {
  kvKeysList list;
  std::vector<std::string> out;
  kvWatchOptions o;
  kvWatchOptions_Init(&o);
  o.Timeout = 3000;
  if (kvStore_Keys(&list, kv_, &o) != NATS_OK) {
    return out;
  }
  for (int i = 0; i < list.Count; ++i) out.push_back(list.Keys[i]);
  kvKeysList_Destroy(&list);
  return out;
}

}  // namespace versus
