/*
 * Answers both steps with an operation that is already done, so a polling caller has the result at
 * its first look.
 */
#include "platform/services/LocalReviewClient.hpp"

namespace dr {

std::shared_ptr<ReviewOperation> LocalReviewClient::requestReviewFlow() {
  auto op = std::make_shared<ReviewOperation>();
  ++requests;
  op->done = true;
  // Failed requests use up a number too: after one failure, the next success gets ticket 2.
  if (failRequests)
    op->error = true;
  else
    op->ticket = ReviewTicket{requests};
  return op;
}

std::shared_ptr<ReviewOperation> LocalReviewClient::launchReviewFlow(const ReviewTicket& /*ticket*/) {
  auto op = std::make_shared<ReviewOperation>();
  ++launches;
  op->done = true;
  return op;
}

} // namespace dr
