#include "platform/desktop/versus_client.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "versus/nats_link.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kWantAgain = std::chrono::milliseconds(2000);
constexpr auto kStillHere = std::chrono::milliseconds(1000);
constexpr auto kTick = std::chrono::milliseconds(100);
constexpr int kTopWaitMs = 3000;

class NatsVersusClient : public VersusConnection {
 public:
  NatsVersusClient(std::unique_ptr<versus::NatsLink> link, VersusIdentity identity)
      : link_(std::move(link)), identity_(std::move(identity)) {
    inbox_ = link_->new_inbox();
    link_->subscribe(inbox_, "", [this](const versus::NatsMessage& m) { arrived(m); });
    link_->flush();
    worker_ = std::thread([this] { run(); });
  }
  ~NatsVersusClient() override {
    leave();
    {
      std::lock_guard<std::mutex> hold(lock_);
      stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
    link_->flush(500);
  }

  void want() override {
    std::lock_guard<std::mutex> hold(lock_);
    leave_locked();
    want_id_ = versus::random_token();
    waiting_ = true;
    send_want_locked();
  }

  void leave() override {
    std::lock_guard<std::mutex> hold(lock_);
    leave_locked();
  }

  void report(int32_t score) override {
    std::lock_guard<std::mutex> hold(lock_);
    score_ = std::max<int32_t>(0, std::min<int32_t>(score, 99999));
    if (playing_) send_score_locked();
  }

  void record(int32_t best) override {
    if (best <= 0) return;
    link_->publish(versus::kRecordSubject, versus::encode(versus::Record{identity_.player, identity_.name, best}));
  }

  void ask_top() override {
    std::lock_guard<std::mutex> hold(lock_);
    top_asked_ = true;
    wake_.notify_all();
  }

  std::vector<VersusEvent> take() override {
    std::lock_guard<std::mutex> hold(lock_);
    std::vector<VersusEvent> out;
    out.swap(events_);
    return out;
  }

 private:
  void leave_locked() {
    if (waiting_) link_->publish(versus::kLeaveSubject, versus::encode(versus::Leave{"", "", want_id_}));
    if (playing_)
      link_->publish(versus::kLeaveSubject, versus::encode(versus::Leave{match_.match, match_.secret, "", score_}));
    if (waiting_ || playing_) link_->flush(500);  // now, not with the next message
    waiting_ = playing_ = false;
    match_ = {};
    score_ = 0;
  }

  void send_want_locked() {
    want_sent_ = Clock::now();
    link_->publish(versus::kWantSubject,
                   versus::encode(versus::Want{want_id_, identity_.player, identity_.name, identity_.flag}), inbox_);
  }

  void send_score_locked() {
    score_sent_ = Clock::now();
    link_->publish(versus::kScoreSubject, versus::encode(versus::ScoreReport{match_.match, match_.secret, score_}));
  }

  // On the client library's thread: only what belongs to the current request or match is kept.
  void arrived(const versus::NatsMessage& m) {
    auto in = versus::parse_incoming(m.data, m.size);
    if (!in) return;
    std::lock_guard<std::mutex> hold(lock_);
    VersusEvent e;
    switch (in->kind) {
      case versus::Incoming::Kind::wait:
        return;
      case versus::Incoming::Kind::match:
        if (!waiting_ || in->match.want != want_id_) return;
        waiting_ = false;
        playing_ = true;
        match_ = in->match;
        score_ = 0;
        e.kind = VersusEvent::Kind::found;
        e.match = in->match;
        send_score_locked();  // here from the first moment
        break;
      case versus::Incoming::Kind::score:
        if (!playing_ || in->score.match != match_.match) return;
        e.kind = VersusEvent::Kind::score;
        e.match = match_;
        e.score = in->score.score;
        break;
      case versus::Incoming::Kind::result:
        if (!playing_ || in->result.match != match_.match) return;
        playing_ = false;
        e.kind = VersusEvent::Kind::result;
        e.match = match_;
        e.result = in->result;
        break;
    }
    events_.push_back(std::move(e));
  }

  void run() {
    std::unique_lock<std::mutex> hold(lock_);
    while (!stopping_) {
      wake_.wait_for(hold, kTick);
      if (stopping_) break;
      const auto now = Clock::now();
      if (waiting_ && now - want_sent_ >= kWantAgain) send_want_locked();
      if (playing_ && now - score_sent_ >= kStillHere) send_score_locked();
      if (top_asked_) {
        top_asked_ = false;
        hold.unlock();
        const std::string answer =
            link_->request(versus::kTopSubject, versus::encode_top_request(identity_.player), kTopWaitMs);
        auto top = versus::parse_top(answer.data(), answer.size());
        hold.lock();
        VersusEvent e;
        e.kind = VersusEvent::Kind::top;
        e.top_ok = top.has_value();
        if (top) e.top = *top;
        events_.push_back(std::move(e));
      }
    }
  }

  std::unique_ptr<versus::NatsLink> link_;
  VersusIdentity identity_;
  std::string inbox_;
  std::mutex lock_;
  std::condition_variable wake_;
  std::thread worker_;
  bool stopping_ = false;
  bool waiting_ = false, playing_ = false, top_asked_ = false;
  std::string want_id_;
  versus::MatchFound match_;
  int32_t score_ = 0;
  Clock::time_point want_sent_, score_sent_;
  std::vector<VersusEvent> events_;
};

}  // namespace

std::unique_ptr<VersusConnection> connect_versus(const std::string& url, const VersusIdentity& identity,
                                                 std::string* error) {
  auto link = versus::NatsLink::connect(url, "tessolvane", error);
  if (!link) return nullptr;
  return std::make_unique<NatsVersusClient>(std::move(link), identity);
}
