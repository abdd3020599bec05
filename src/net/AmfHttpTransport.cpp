#include "net/AmfHttpTransport.h"

#include "net/AmfPacket.h"

namespace hm {

namespace {

constexpr const char* kResponseUri = "/1";

}  // namespace

AmfHttpTransport::AmfHttpTransport(HttpClient& http, DecodeLimits limits)
    : http_(http), limits_(limits) {}

AmfHttpTransport::~AmfHttpTransport() {
  for (const auto& [id, request] : requests_) http_.cancel(request);
}

CallId AmfHttpTransport::send(RemoteCall call, const Lifetime& owner, ResultHandler done) {
  const CallId id = nextId_++;
  HttpRequest request;
  request.url = std::move(call.url);
  request.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
  request.body = encodeAmfPacket(
      AmfPacket::request(std::move(call.target), std::move(call.body), kResponseUri));
  request.timeoutSeconds = call.timeoutSeconds;
  request.maxReplyBytes = limits_.maxInputBytes;
  const LifetimeWatch caller(owner);
  requests_[id] = http_.send(std::move(request), lifetime_,
                             [this, id, caller, done = std::move(done)](const HttpResponse& r) {
                               requests_.erase(id);
                               if (caller.alive() && done) done(interpret(r, limits_));
                             });
  return id;
}

void AmfHttpTransport::cancel(CallId id) {
  const auto found = requests_.find(id);
  if (found == requests_.end()) return;
  http_.cancel(found->second);
  requests_.erase(found);
}

CallResult AmfHttpTransport::interpret(const HttpResponse& response, const DecodeLimits& limits) {
  CallResult result;
  result.status = response.status;
  result.detail = response.detail;
  switch (response.error) {
    case HttpError::None:
      break;
    case HttpError::TimedOut:
      result.outcome = CallOutcome::TimedOut;
      return result;
    case HttpError::TooLarge:
      result.outcome = CallOutcome::Undecodable;
      return result;
    default:
      result.outcome = CallOutcome::Unreachable;
      return result;
  }
  if (response.status != 200) {
    result.outcome = CallOutcome::HttpStatus;
    return result;
  }
  Result<AmfPacket> packet = decodeAmfPacket(response.body, limits);
  AmfMessage* answer = packet ? findAnswer(*packet, kResponseUri) : nullptr;
  if (!answer) {
    result.outcome = CallOutcome::Undecodable;
    result.detail = packet ? "no answer to the call in the reply" : packet.error();
    return result;
  }
  const bool fault = replyKind(answer->target) == ReplyKind::Status;
  result.outcome = fault ? CallOutcome::Fault : CallOutcome::Answered;
  result.reply = std::move(answer->body);
  return result;
}

}  // namespace hm
