/*
 * Turns the outcome of a failed save into the notice's ending: restored and damaged each add their
 * own, and with other outcomes the message stays unchanged.
 */
#include "reader/save_failure.h"

namespace installer {

namespace {
constexpr std::string_view kRestored = "; its old contents were put back";
constexpr std::string_view kDamaged = "; it may be incomplete";
}  // namespace

std::string SaveFailureMessage(std::string_view message, const dos::SaveResult& result) {
  std::string text(message);
  if (result.outcome == dos::SaveOutcome::kRestored) text += kRestored;
  if (result.outcome == dos::SaveOutcome::kDamaged) text += kDamaged;
  return text;
}

}  // namespace installer
