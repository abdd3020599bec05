#pragma once
// The real transport of server calls: each call becomes one AMF remoting request posted over
// HTTP ("Content-Type: text/xml; charset=utf-8", the gateway's own choice), and the answer
// to its response URI is decoded into the result. Cookies the server sets (its session
// cookie) are kept in memory and sent back with every later call until forgetSession().
#include <map>

#include "net/DecodeLimits.h"
#include "net/HttpClient.h"
#include "net/RemoteTransport.h"

namespace hm {

class AmfHttpTransport final : public RemoteTransport {
 public:
  explicit AmfHttpTransport(HttpClient& http, DecodeLimits limits = {});
  ~AmfHttpTransport() override;

  CallId send(RemoteCall call, const Lifetime& owner, ResultHandler done) override;
  void cancel(CallId id) override;
  void poll() override { http_.poll(); }
  void forgetSession() override { http_.forgetCookies(); }

  // How an exchange's HTTP response reads as a call result.
  static CallResult interpret(const HttpResponse& response, const DecodeLimits& limits = {});

 private:
  HttpClient& http_;
  DecodeLimits limits_;
  Lifetime lifetime_;
  std::map<CallId, HttpRequestId> requests_;
  CallId nextId_ = 1;
};

}  // namespace hm
