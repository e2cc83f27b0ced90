// selvarqr text: the text goes through a pipe into the commands that draw it and reads back
// byte for byte; a wrong value prints nothing and names its option. selvarqr batch --content
// makes each row's text from named columns, as selvarqr text makes it, and refuses a wrong row
// before writing anything.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/selvarqr_run.h"
#include "tests/support/zbar_scan.h"

namespace {

using test_support::Quoted;
using test_support::Selvarqr;
using test_support::ShellWords;
using test_support::TRun;
using test_support::TScratchFolder;

// Runs the real program through a shell in a scratch folder and judges it by exit status, stdout,
// stderr and the pictures it leaves. Two tables drive the single-text tests: one holds accepted
// arguments with the exact text expected, the other holds refused arguments with the start of the
// message. Accepted text is saved to a file, fed to a drawing command and scanned back with zbar.
// The batch tests write a small spreadsheet, map its columns to fields, and compare the pictures,
// or check that a refusal left no output folder.
struct TPipeCase {
  const char* Name;
  std::vector<std::string> Arguments;  // after "text"
  // Used twice: as the exact stdout of the text command, where an added final newline would fail,
  // and as what zbar must read from the picture.
  std::string Text;
};

// In the first row each of the five special characters in the password gains a backslash, so a;b
// becomes a\;b. DEADBEEF consists of hex digits only and is therefore put in quotes, which tell a
// reader it is a name and not a hex string. Security "none" becomes nopass and leaves out the P
// field. The contact has no given name, so FN repeats the family name, and -90 and 180 show that
// the ends of the coordinate ranges are accepted.
const TPipeCase kPipeCases[] = {
    {"WifiPasswordWithEscapes",
     {"wifi", "--ssid", "Casa", "--password", "a;b:c\\d\"e,f", "--security", "WPA"},
     "WIFI:T:WPA;S:Casa;P:a\\;b\\:c\\\\d\\\"e\\,f;;"},
    {"WifiHexSsidHidden",
     {"wifi", "--ssid", "DEADBEEF", "--security", "none", "--hidden"},
     "WIFI:T:nopass;S:\"DEADBEEF\";H:true;;"},
    {"Contact",
     {"contact", "--family-name", "van der Berg; Jr", "--locality", "Évora"},
     "BEGIN:VCARD\r\nVERSION:3.0\r\nN:van der Berg\\; Jr;;;;\r\nFN:van der Berg\\; Jr\r\n"
     "ADR:;;;Évora;;;\r\nEND:VCARD\r\n"},
    {"EmailSubject",
     {"email", "--to", "a@example.pt", "--subject", "P&R?"},
     "mailto:a@example.pt?subject=P%26R%3F"},
    {"Geo", {"geo", "--latitude", "-90", "--longitude", "180"}, "geo:-90,180"},
};

class TextPipe : public testing::TestWithParam<TPipeCase> {};

TEST_P(TextPipe, PrintsTheTextThatImageDrawsAndZbarReadsBack) {
  const TScratchFolder scratch;
  // No space is added here after "text", so ShellWords has to supply the one before its first
  // word.
  const TRun text = Selvarqr("text" + ShellWords(GetParam().Arguments), scratch);
  ASSERT_EQ(text.Status, 0) << text.Err;
  EXPECT_EQ(text.Out, GetParam().Text);
  EXPECT_EQ(text.Err, "");
  const std::string png = scratch / "code.png";
  test_support::WriteBytes(scratch / "text", text.Out);
  // The third argument is shell code run ahead of the program: exec moves the shell's stdin to the
  // saved file, the program inherits it, and "--file -" reads it. The bytes, CR LF included, thus
  // reach the command without passing through shell quoting.
  const TRun image = Selvarqr("image --file - -o " + Quoted(png), scratch,
                              "exec < " + Quoted(scratch / "text") + "; ");
  ASSERT_EQ(image.Status, 0) << image.Err;
  EXPECT_EQ(test_support::ZbarScan(png), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TextPipe, testing::ValuesIn(kPipeCases),
                         [](const testing::TestParamInfo<TPipeCase>& info) {
                           // GoogleTest builds the test's name from this, so names in the table
                           // must be unique and made of letters, digits or underscores.
                           return std::string(info.param.Name);
                         });

// A complete transfer without an amount. It must stay above kRefusedCases, whose rows copy it
// while they are initialized: globals in one file are initialized in the order they are defined.
const std::vector<std::string> kSepa = {"sepa", "--name", "Loja", "--iban",
                                        "PT50000201231234567890154"};

// Takes the first list by value, so the caller's kSepa keeps its own words and can be extended
// again.
std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// The transfer asks for level M: drawn by jpeg at M, it is the picture batch draws for it.
TEST(TextCommand, SepaTellsItsLevelAndReadsBackAtLevelM) {
  const TScratchFolder scratch;
  const TRun text = Selvarqr("text" + ShellWords(With(kSepa, {"--amount", "1234.5"})), scratch);
  ASSERT_EQ(text.Status, 0) << text.Err;
  // The amount 1234.5 is filled up to two decimals, EUR1234.50. The empty line after SCT is the
  // place of the BIC, which was not given, and nothing follows the amount, not even a newline.
  EXPECT_EQ(text.Out, "BCD\n002\n1\nSCT\n\nLoja\nPT50000201231234567890154\nEUR1234.50");
  // The advice about the level goes to stderr, which keeps stdout exactly the text to be drawn.
  EXPECT_NE(text.Err.find("level M"), std::string::npos) << text.Err;
  const std::string jpeg = scratch / "sepa.jpg";
  test_support::WriteBytes(scratch / "sepa.txt", text.Out);
  ASSERT_EQ(Selvarqr("jpeg --level M --file - -o " + Quoted(jpeg), scratch,
                     "exec < " + Quoted(scratch / "sepa.txt") + "; ")
                .Status,
            0);
  EXPECT_EQ(test_support::ZbarScan(jpeg), text.Out);
}

struct TRefusedCase {
  const char* Name;
  std::vector<std::string> Arguments;
  std::string Told;  // the start of the message after "selvarqr text: "
};

// The bad IBAN is the good one with its last two digits swapped, 54 to 45, which the check digits
// catch. An SSID that is left out and one given as empty get the same message. "--pass" is refused
// although it begins "--password", so options cannot be abbreviated.
const TRefusedCase kRefusedCases[] = {
    {"IbanCheckDigit",
     {"sepa", "--name", "Loja", "--iban", "PT50000201231234567890145"},
     "--iban: the check digits"},
    {"AmountThreeDecimals", With(kSepa, {"--amount", "12.345"}), "--amount: has more than 2"},
    {"AmountOverTheLimit", With(kSepa, {"--amount", "1000000000"}), "--amount: over the most"},
    {"Latitude91", {"geo", "--latitude", "91", "--longitude", "0"}, "--latitude: out of range"},
    {"EmptySsid", {"wifi", "--ssid", "", "--password", "segredo123"}, "--ssid: must not be empty"},
    {"NoSsid", {"wifi", "--password", "segredo123"}, "--ssid: must not be empty"},
    {"UnknownKind", {"vcard"}, "unknown kind 'vcard'"},
    {"UnknownField", {"wifi", "--ssid", "Casa", "--pass", "x"}, "unknown option '--pass'"},
    {"FieldTwice", {"phone", "--number", "1", "--number", "2"}, "--number given twice"},
    {"Operand", {"phone", "--number", "1", "extra"}, "unexpected operand 'extra'"},
};

class TextRefused : public testing::TestWithParam<TRefusedCase> {};

TEST_P(TextRefused, PrintsNothingAndNamesTheOption) {
  const TScratchFolder scratch;
  const TRun run = Selvarqr("text" + ShellWords(GetParam().Arguments), scratch);
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_TRUE(run.Err.starts_with("selvarqr text: " + GetParam().Told)) << run.Err;
  // Exactly one newline means the refusal is a single line, with no usage text after it.
  EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
}

INSTANTIATE_TEST_SUITE_P(WrongInput, TextRefused, testing::ValuesIn(kRefusedCases),
                         [](const testing::TestParamInfo<TRefusedCase>& info) {
                           return std::string(info.param.Name);
                         });

TEST(BatchContent, MakesEachRowsTextFromItsColumnsAsTextDoes) {
  const TScratchFolder scratch;
  // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
  // before the program starts. Binary mode keeps the CR LF as written.
  std::ofstream(scratch / "redes.csv", std::ios::binary) << "ficheiro,Rede,Senha,Oculta\r\n"
                                                            "casa,Casa,\"se;gredo:1\",sim\r\n"
                                                            "cafe,CAFE,segredo123,\r\n";
  // Columns are given both ways: Rede and Oculta by header name, Senha by its number, 3, counted
  // from 1. The first column names the pictures, casa.png and cafe.png.
  const TRun batch =
      Selvarqr("batch " + Quoted(scratch / "redes.csv") + " -o " + Quoted(scratch / "out") +
                   " --csv --format png --content wifi --field ssid=Rede "
                   "--field password=3 --field hidden=Oculta",
               scratch);
  ASSERT_EQ(batch.Status, 0) << batch.Err;
  // "sim" in Oculta gives H:true, while the empty cell of the second row leaves H out. Security is
  // not mapped, and a row with a password comes out as WPA.
  EXPECT_EQ(test_support::ZbarScan(scratch / "out/casa.png"),
            "WIFI:T:WPA;S:Casa;P:se\\;gredo\\:1;H:true;;");
  EXPECT_EQ(test_support::ZbarScan(scratch / "out/cafe.png"),
            "WIFI:T:WPA;S:\"CAFE\";P:segredo123;;");
}

// The level of the whole run is raised to M, so the picture is the one jpeg draws at M.
TEST(BatchContent, SepaRowsAreDrawnAtLevelM) {
  const TScratchFolder scratch;
  std::ofstream(scratch / "pagamentos.csv", std::ios::binary)
      << "nome;Beneficiario;IBAN;Valor\npag1;Loja;PT50000201231234567890154;10,00\n";
  // This list is separated by semicolons and writes its amount with a decimal comma: 10,00 becomes
  // EUR10.00. No format is asked for, and the picture is a .jpg.
  const TRun batch =
      Selvarqr("batch " + Quoted(scratch / "pagamentos.csv") + " -o " + Quoted(scratch / "out") +
                   " --csv --content sepa --field name=Beneficiario "
                   "--field iban=IBAN --field amount=Valor",
               scratch);
  ASSERT_EQ(batch.Status, 0) << batch.Err;
  EXPECT_NE(batch.Err.find("level M is used"), std::string::npos) << batch.Err;
  const std::string text = "BCD\n002\n1\nSCT\n\nLoja\nPT50000201231234567890154\nEUR10.00";
  std::ofstream(scratch / "pag1.txt", std::ios::binary) << text;
  ASSERT_EQ(Selvarqr("jpeg --level M --file " + Quoted(scratch / "pag1.txt") + " -o " +
                         Quoted(scratch / "m.jpg"),
                     scratch)
                .Status,
            0);
  // Compares bytes because a scan would give the same text at any level and could not show that M
  // was used.
  EXPECT_EQ(test_support::ReadBytes(scratch / "out/pag1.jpg"),
            test_support::ReadBytes(scratch / "m.jpg"));
}

TEST(BatchContent, AWrongRowStopsTheRunBeforeAnythingIsWritten) {
  const TScratchFolder scratch;
  std::ofstream(scratch / "pagamentos.csv", std::ios::binary)
      << "nome;Beneficiario;IBAN;Valor\n"
         "pag1;Loja;PT50000201231234567890154;10,00\n"
         "pag2;Loja;PT50000201231234567890154;10,001\n";
  // The good row comes first on purpose of the check: a run that wrote each picture as it went
  // would leave pag1 behind before reaching 10,001 in the second row. Row numbers in the message
  // do not count the header, so pag2 is row 2.
  const TRun batch =
      Selvarqr("batch " + Quoted(scratch / "pagamentos.csv") + " -o " + Quoted(scratch / "out") +
                   " --csv --content sepa --field name=Beneficiario "
                   "--field iban=IBAN --field amount=Valor",
               scratch);
  EXPECT_EQ(batch.Status, 2);
  EXPECT_NE(batch.Err.find("row 2 (pag2): amount: has more than 2 decimals"), std::string::npos)
      << batch.Err;
  // Not even the output folder may be created.
  EXPECT_FALSE(std::filesystem::exists(scratch / "out"));
}

TEST(BatchContent, RefusesFieldsItCannotUse) {
  const TScratchFolder scratch;
  std::ofstream(scratch / "l.csv") << "a,b\n";
  const std::string start = "batch " + Quoted(scratch / "l.csv") + " -o " + Quoted(scratch / "o");
  // Each entry is appended to the same command, hence the leading space. The first lacks --csv;
  // the others have it and go wrong in one further way. The second string may stand anywhere in
  // stderr.
  const std::pair<std::string, std::string> cases[] = {
      {" --content wifi --field ssid=1", "--content reads named columns of a spreadsheet"},
      {" --csv --field ssid=1", "--field names a field of --content KIND"},
      {" --csv --content wifi", "needs the columns of its fields"},
      {" --csv --content wifi --field rede=1", "wifi has no field 'rede'"},
      {" --csv --content wifi --field ssid", "--field takes NAME=COLUMN"},
      {" --csv --content wifi --field ssid=1 --field ssid=2", "--field ssid given twice"},
      {" --csv --content wifi --field ssid=1 --text-column 2", "leave out --text-column"},
      {" --csv --content wlan --field ssid=1", "--content takes wifi, contact"},
  };
  // The runs share one scratch folder, and the expectations do not stop the loop, so the options
  // are printed to tell which case failed.
  for (const auto& [options, told] : cases) {
    const TRun run = Selvarqr(start + options, scratch);
    EXPECT_EQ(run.Status, 2) << options;
    EXPECT_NE(run.Err.find(told), std::string::npos) << options << ": " << run.Err;
  }
}

}  // namespace
