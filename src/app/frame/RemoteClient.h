#pragma once
// The server link: carries one call. It adds the player's identity, language and platform to
// the data, covers the screen with the loading layer and locks the widget that caused the
// call, and handles the reply in one fixed ladder:
//   1. no answer or an HTTP status other than 200: the retry alert (the same call again
//      through a new link), or for a silent call the failure handler;
//   2. an answer that is not a reply: the failure handler, else a tip;
//   3. a server error or 4. a command error: the failure handler, else a tip with the
//      server's message;
//   5. success: the player state takes the reply's resource changes, a team level-up is
//      noted, the reply handler runs, and the level-up popup opens unless it took charge
//      (a call without a handler leaves it pending).
// Every failure is announced to the tutorial as "HTTP_CONNECT_ERROR". The link lives until
// its reply has been handled, and nothing of it runs once the application has gone.
#include <memory>
#include <string>

#include "app/frame/Reply.h"
#include "app/frame/WeakNode.h"
#include "base/Value.h"
#include "net/RemoteTransport.h"

namespace hm {

class AppBase;
class Node;
class ViewBase;

struct CallOptions {
  // The widget that caused the call; disabled until the reply.
  Node* sender = nullptr;
  // No retry alert on a transport failure: the failure handler is called instead.
  bool silent = false;
  // Covers the screen with the (transparent) loading layer while the call runs.
  bool loading = true;
  double timeoutSeconds = 3;
  // Carried unchanged into a repeated call.
  Value retry;
};

struct ServerCall {
  std::string command;
  Value data;
  ReplyHandler onReply;
  FailureHandler onFailure;
  CallOptions options;
};

class RemoteClient : public std::enable_shared_from_this<RemoteClient> {
 public:
  explicit RemoteClient(AppBase& app);
  AppBase& getApp() const { return app_; }

  // Sends the call; `call.data` receives the additions and becomes the request body.
  void doCall(ServerCall call);

 private:
  void onResult(const CallResult& result);
  void onReply(const Value& whole);
  void onTransportFailure(int status);
  void fail(FailureKind kind, Value record, const std::string& tip);
  void succeed(Value whole);
  void release(bool showSender);

  AppBase& app_;
  ServerCall call_;
  WeakNode<Node> sender_;
  WeakNode<ViewBase> loading_;
};

}  // namespace hm
