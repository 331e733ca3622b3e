#pragma once
// The review flow kept on this machine: a request is answered at once with a ticket (or with an
// error when failRequests is set), and a launch finishes at once without showing anything.
#include "platform/services/ReviewClient.hpp"

namespace dr {

class LocalReviewClient : public ReviewClient {
public:
  std::shared_ptr<ReviewOperation> requestReviewFlow() override;
  std::shared_ptr<ReviewOperation> launchReviewFlow(const ReviewTicket& ticket) override;

  bool failRequests = false;
  int requests = 0;
  int launches = 0;
};

} // namespace dr
