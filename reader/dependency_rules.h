#pragma once

#include <array>
#include <span>
#include <vector>

#include "reader/external_editor_fields.h"
#include "reader/external_editor_record.h"
#include "reader/main_record.h"

namespace installer {

// Leaving the yes/no value at `key` with the value `when` gives the values at
// `targets` (-1 for none) that same value. Keys and targets are the option
// screen's rows for the main record and the setup's field numbers for the
// external editor's record; the screens and kwset apply the same rules.
struct DependencyRule {
  int key;
  bool when;
  std::array<int, 2> targets;
};

// The main record keeps four implications: right justify -> compress wrap ->
// word wrap, tab line -> fixed tabs, markers only -> place markers, smart swap
// -> disk swap.
inline constexpr std::array<DependencyRule, 10> kOptionRules = {{
    {53, false, {54, 55}},
    {54, true, {53, -1}},
    {54, false, {55, -1}},
    {55, true, {54, 53}},
    {57, false, {58, -1}},
    {58, true, {57, -1}},
    {76, false, {77, -1}},
    {77, true, {76, -1}},
    {81, false, {82, -1}},
    {82, true, {81, -1}},
}};

// The external editor's swapping: no shell swap clears smart and EMS
// swapping; either of those turns it on.
inline constexpr std::array<DependencyRule, 3> kSwapRules = {{
    {kSwapShellField, false, {kSmartSwapField, kEmsSwapField}},
    {kSmartSwapField, true, {kSwapShellField, -1}},
    {kEmsSwapField, true, {kSwapShellField, -1}},
}};

// Brings the options that depend on the one at `row_left` into line with it.
// Returns the rows it assigned, in order.
std::vector<int> ApplyDependentOptions(MainAreaRecord& record, int row_left);

// Brings the swap fields into line after the field `field` was left. Returns
// the field numbers it assigned, in order.
std::vector<int> ApplySwapRules(ExternalEditorRecord& record, int field);

}  // namespace installer
