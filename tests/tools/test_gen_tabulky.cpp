// The generator builds the published tables in and nothing else: a table that
// differs from the published one in a single digit, which its layout checks
// could never notice, stops the build with the file named.

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The tables the generator reads from the data folder.
constexpr const char* kTabulky[] = {"table_yx_3_v1202.csv", "CR-2005_v1005.csv", "identical_points.csv"};

struct Beh {
  int kod;
  std::string vystup;
};

Beh SpustGenerator(const fs::path& data, const fs::path& vystup) {
  const std::string prikaz = std::string("'") + VARKONA_GEN_TABULKY + "' '" + data.string() + "' '" +
                             vystup.string() + "' 2>&1";
  FILE* roura = ::popen(prikaz.c_str(), "r");
  if (!roura) return {-1, "popen failed"};
  Beh beh{0, {}};
  std::array<char, 4096> blok{};
  while (const std::size_t n = std::fread(blok.data(), 1, blok.size(), roura)) beh.vystup.append(blok.data(), n);
  const int stav = ::pclose(roura);
  beh.kod = WIFEXITED(stav) ? WEXITSTATUS(stav) : -1;
  return beh;
}

class Generator : public ::testing::Test {
 protected:
  void SetUp() override {
    // A name of its own, so that two runs of the tests at once keep apart.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string vzor = (fs::temp_directory_path() / ("varkona-gen-" + test + "-XXXXXX")).string();
    ASSERT_NE(::mkdtemp(vzor.data()), nullptr) << std::strerror(errno);
    slozka_ = vzor;
    fs::create_directories(slozka_ / "data");
    fs::create_directories(slozka_ / "vystup");
    for (const char* tabulka : kTabulky)
      fs::copy_file(fs::path(VARKONA_DATA_DIR) / tabulka, slozka_ / "data" / tabulka);
  }
  void TearDown() override { fs::remove_all(slozka_); }

  fs::path slozka_;
};

TEST_F(Generator, PublikovaneTabulkyProjdou) {
  const Beh beh = SpustGenerator(slozka_ / "data", slozka_ / "vystup");
  ASSERT_EQ(beh.kod, 0) << beh.vystup;
  for (const char* zdroj : {"TabulkaOdchylek.cpp", "TabulkaOdlehlosti.cpp", "TabulkaIdentickychBodu.cpp"})
    EXPECT_GT(fs::file_size(slozka_ / "vystup" / zdroj), 0u) << zdroj;
}

TEST_F(Generator, ZmenenaCisliceZastaviSestaveni) {
  for (const char* tabulka : kTabulky) {
    SCOPED_TRACE(tabulka);
    const fs::path cesta = slozka_ / "data" / tabulka;
    std::string text;
    {
      std::ifstream f(cesta, std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    // The last digit of the file: a value changed by a unit of its last place.
    const std::size_t i = text.find_last_of("0123456789");
    ASSERT_NE(i, std::string::npos);
    const std::string puvodni = text;
    text[i] = text[i] == '9' ? '8' : static_cast<char>(text[i] + 1);
    {
      std::ofstream f(cesta, std::ios::binary | std::ios::trunc);
      f << text;
    }
    const Beh beh = SpustGenerator(slozka_ / "data", slozka_ / "vystup");
    EXPECT_NE(beh.kod, 0);
    EXPECT_NE(beh.vystup.find(cesta.string()), std::string::npos) << beh.vystup;
    EXPECT_NE(beh.vystup.find("SHA-256"), std::string::npos) << beh.vystup;
    std::ofstream(cesta, std::ios::binary | std::ios::trunc) << puvodni;
  }
}

}  // namespace
