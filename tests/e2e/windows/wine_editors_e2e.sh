#!/usr/bin/env bash
# kwinfo.exe's report as the Windows editors save it, each form applied by
# kwset.exe to a fresh installation: the file as kwinfo wrote it (UTF-8, CR LF),
# UTF-8 with its byte-order mark, UTF-16 LE with its mark (Notepad's
# "Unicode"), and CP1252 (its "ANSI"). Every form gives the same KW.EXE, a work
# path with Ü and é included; a character CP437 has not is refused with its line.
source "$(dirname "$0")/../lib.sh"
: "${QP_WINE:?QP_WINE must name the command that runs a Windows program}"
command -v iconv >/dev/null || { echo "iconv is not installed"; exit 77; }
export LANG=C.UTF-8
unset LC_ALL
cd "$E2E_SCRATCH"

qp kwsample source >/dev/null
qp kwinfo 'source\KW.EXE' >report.conf
sed 's/^\( Work path  *\).*/\1C:\\MÜLL\\é\\\r/' report.conf >utf8.conf
grep -q 'MÜLL' utf8.conf || e2e_fail "the test's work path was not put in"
printf '\357\273\277' | cat - utf8.conf >utf8-mark.conf
{ printf '\377\376'; iconv -f UTF-8 -t UTF-16LE utf8.conf; } >utf16.conf
iconv -f UTF-8 -t CP1252 utf8.conf >cp1252.conf

for form in utf8 utf8-mark utf16 cp1252; do
  qp kwsample "$form" >/dev/null
  said=$(qp kwset "$form.conf" "$form\\KW.EXE" 2>&1) || e2e_fail "kwset.exe refused $form: $said"
done
for form in utf8-mark utf16 cp1252; do
  cmp -s utf8/KW.EXE "$form/KW.EXE" || e2e_fail "$form gave another KW.EXE than UTF-8"
done
shown=$(qp kwinfo 'utf16\KW.EXE' | tr -d '\r')
grep -qx ' Work path  *C:\\MÜLL\\é\\' <<<"$shown" || e2e_fail "the work path did not arrive"
cmp -s source/KW.EXE utf8/KW.EXE && e2e_fail "the work path changed nothing"

sed 's/^\( Work path  *\).*/\1C:\\ĀBC\\\r/' report.conf >macron.conf
before=$(md5sum <source/KW.EXE)
said=$(qp kwset macron.conf 'source\KW.EXE' 2>&1) && e2e_fail "kwset.exe took a character CP437 lacks"
line=$(grep -n -m 1 'Work path' macron.conf | cut -d: -f1)
grep -q "^macron.conf:$line: " <<<"$said" || e2e_fail "the refusal does not name the line: $said"
grep -qF 'C:\ĀBC\' <<<"$said" || e2e_fail "the refusal does not show the line: $said"
[ "$(md5sum <source/KW.EXE)" = "$before" ] || e2e_fail "a refused file changed KW.EXE"
echo "wine editors e2e: passed"
