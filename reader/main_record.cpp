#include "reader/main_record.h"

#include "reader/record_bytes.h"

namespace installer {

MainAreaRecord DefaultMainRecord() {
  MainAreaRecord r{};
  SetU16(r, kUndoLines, 20);
  SetU16(r, kFixedTabSize, 8);
  SetBool(r, kExpandTabs, true);
  SetString(r, kPrinterConfigFile, kPathCapacity, "PLAIN.PDF");
  SetU16(r, kPacketFlags, 0x0FFF);
  r[kConferenceSort] = 3;
  r[kThreadSort] = 2;
  SetBool(r, kUseTagLines, true);
  SetBool(r, kKeyHelpInMenus, true);
  SetBool(r, kDefaultInsert, true);
  SetBool(r, kDefaultWordWrap, true);
  SetBool(r, kFixedTabs, true);
  SetU16(r, kLeftMargin, 1);
  SetU16(r, kRightMargin, 70);
  SetU16(r, kTopPrintMargin, 3);
  SetU16(r, kBottomPrintMargin, 8);
  SetU16(r, kPageLength, 95);
  SetBool(r, kRunAutoMacros, true);
  SetI32(r, kMinRamBeforeSmartSwap, 300);
  SetBool(r, kEmsForSwap, true);
  SetString(r, kSwapPath, kPathCapacity, ";KWSWAP.$$$");
  SetBool(r, kUsePlaceMarkers, true);
  SetBool(r, kEmsForOverlays, true);
  SetU16(r, kRamBufferNoEms, 128);
  SetU16(r, kRamBufferEms, 96);
  SetBool(r, kCustomFonts, true);
  SetBool(r, kHighlightBackground, true);
  SetString(r, kQuotePrefix, 20, "@Initials>");
  SetU16(r, kIncludeFlags, 0x000F);
  return r;
}

int PairState(std::uint16_t word, int k) {
  bool low = (word >> (2 * k)) & 1;
  bool high = (word >> (2 * k + 1)) & 1;
  if (low && high) return 2;
  if (low) return 1;
  return 0;
}

std::uint16_t AdvancePair(std::uint16_t word, int k) {
  const auto low = static_cast<std::uint16_t>(1u << (2 * k));
  const auto high = static_cast<std::uint16_t>(1u << (2 * k + 1));
  if (word & high) return static_cast<std::uint16_t>(word & ~(low | high));
  if (word & low) return static_cast<std::uint16_t>(word | high);
  return static_cast<std::uint16_t>(word | low);
}

bool WorkPathSet(const MainAreaRecord& rec) { return rec[kWorkPath] != 0; }
bool SupportPathSet(const MainAreaRecord& rec) { return rec[kSupportPath] != 0; }

}  // namespace installer
