#pragma once
// The store's in-app review flow, in two asynchronous steps: ask for a review ticket, then launch
// the flow with it. Each step returns an operation that is done later (poll it once a frame);
// whether a prompt is really shown is the store's business and the game learns nothing of it.
#include <memory>
#include <optional>

namespace dr {

struct ReviewTicket {
  int id = 0;
};

struct ReviewOperation {
  bool done = false;
  bool error = false;
  std::optional<ReviewTicket> ticket; // set by a successful request
};

class ReviewClient {
public:
  virtual ~ReviewClient() = default;
  virtual std::shared_ptr<ReviewOperation> requestReviewFlow() = 0;
  virtual std::shared_ptr<ReviewOperation> launchReviewFlow(const ReviewTicket& ticket) = 0;
};

} // namespace dr
