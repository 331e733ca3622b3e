#pragma once
// The one rule every shop tab pays by: a price is taken from a balance only when the balance
// covers it, so a purchase never spends more than there is and no balance goes negative. A
// refused payment changes nothing; each press pays (or is refused) on its own, so many presses in
// one frame cannot spend more than the balance either.
#include <cstdint>

namespace purchase {

// Whether `balance` covers `price`; a negative price (a damaged table) is never payable.
constexpr bool canPay(int32_t balance, int32_t price) { return price >= 0 && balance >= price; }

// Takes `price` from `balance` when it can; false, with `balance` unchanged, when it cannot.
constexpr bool pay(int32_t& balance, int32_t price) {
  if (!canPay(balance, price)) return false;
  balance -= price;
  return true;
}

} // namespace purchase
