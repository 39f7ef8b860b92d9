/*
 * Runs one walk over a rule table for both records; only the rules and the lookup of a byte offset
 * differ.
 */
#include "reader/dependency_rules.h"

#include <cstddef>
#include <functional>

#include "reader/external_editor_fields.h"
#include "reader/option_table.h"
#include "reader/record_bytes.h"

namespace installer {
namespace {

std::vector<int> ApplyRules(std::span<const DependencyRule> rules, std::span<std::uint8_t> record,
                            int left, const std::function<std::size_t(int)>& offset_of) {
  std::vector<int> assigned;
  for (const DependencyRule& rule : rules) {
    // Testing the key first means offsets are looked up only for keys the rules name. Assigned
    // targets do not set off their own rules, so a chain is spelled out: leaving row 53 at false
    // clears both 54 and 55.
    if (rule.key != left || GetBool(record, offset_of(rule.key)) != rule.when) continue;
    for (int target : rule.targets) {
      if (target < 0) continue;
      SetBool(record, offset_of(target), rule.when);
      assigned.push_back(target);
    }
  }
  return assigned;
}

}  // namespace

std::vector<int> ApplyDependentOptions(MainAreaRecord& record, int row_left) {
  return ApplyRules(kOptionRules, record, row_left,
                    [](int row) { return OptionAtRow(row)->offset; });
}

std::vector<int> ApplySwapRules(ExternalEditorRecord& record, int field) {
  return ApplyRules(kSwapRules, record, field, [](int number) {
    return kEditorFields.at(static_cast<std::size_t>(number)).offset;
  });
}

}  // namespace installer
