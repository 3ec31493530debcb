/*
 * Gives the service's status enums their log text and reads a remote value's text as a number,
 * strictly: the readings return nullopt instead of a partial result, which lets the caller choose
 * its own default.
 */
#include "game/sdk/analytics_service.h"

#include <charconv>

namespace MirelSdk {

const char* ToString(DependencyStatus s) {
  switch (s) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enum, which is reported as the general case.
  return "UnavailableOther";
}

const char* ToString(FetchOutcome o) {
  switch (o) {
    case FetchOutcome::Completed: return "completed";
    case FetchOutcome::Cancelled: return "cancelled";
    case FetchOutcome::Faulted: return "faulted";
  }
  return "faulted";
}

namespace {
// Returns a view into the given string, which must outlive it. The plus sign goes because
// from_chars rejects it.
std::string_view Trimmed(const std::string& s) {
  std::string_view t = s;
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  return t;
}
}  // namespace

std::optional<std::int64_t> ConfigValue::LongValue() const {
  std::string_view t = Trimmed(stringValue);
  std::int64_t v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // The end pointer check refuses trailing text such as "12abc" or "12.5", and the error code
  // refuses numbers beyond 64 bits.
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  return v;
}

// Accepts exponents too, so "1e3" reads as 1000.
std::optional<double> ConfigValue::DoubleValue() const {
  std::string_view t = Trimmed(stringValue);
  double v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  return v;
}

}  // namespace MirelSdk
