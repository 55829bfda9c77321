// Throughput of encrypt_padded / decrypt_padded for each block core, side by
// side with OpenSSL's EVP aes-256-cbc in the same run, printed as ratios.
//
// The table core is also compared with OpenSSL's own table code: the program
// runs its OpenSSL benchmarks once more in a child process started with
// AES-NI and SSSE3 masked (OPENSSL_ia32cap), which OpenSSL reads at load.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "crypto/rijndael.h"

namespace {

using bytes = std::vector<std::uint8_t>;

constexpr const char* child_flag = "--velkora-masked-child";
constexpr const char* openssl_mask = "~0x200020000000000";
const int sizes[] = {12304, 1 << 20};

bytes key_bytes() {
  bytes key(32);
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(0x3d * i + 1);
  return key;
}

bytes message(std::size_t n) {
  bytes m(n);
  for (std::size_t i = 0; i < n; ++i) m[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return m;
}

// A valid ciphertext of exactly n bytes (n a multiple of 16).
bytes ciphertext(std::size_t n) {
  velkora::cipher_key key{};
  velkora::cipher_state state{};
  velkora::key_setup(&key, velkora::dir_encrypt, 256, key_bytes().data());
  velkora::mode_setup(&state, velkora::mode_cbc);
  const bytes m = message(n - 16);
  bytes out(n);
  velkora::encrypt_padded(&state, &key, m.data(), static_cast<int>(m.size()), out.data());
  return out;
}

void bench_velkora(benchmark::State& st, velkora::cipher_core core, bool encrypt, int n) {
  velkora::select_cipher_core(core);
  velkora::cipher_key key{};
  velkora::key_setup(&key, encrypt ? velkora::dir_encrypt : velkora::dir_decrypt, 256, key_bytes().data());
  const bytes in = encrypt ? message(n) : ciphertext(n);
  bytes out(in.size() + 16);
  velkora::cipher_state state{};
  for (auto _ : st) {
    velkora::mode_setup(&state, velkora::mode_cbc);
    const int r = encrypt ? velkora::encrypt_padded(&state, &key, in.data(), n, out.data())
                          : velkora::decrypt_padded(&state, &key, in.data(), n, out.data());
    if (r < 0) st.SkipWithError("cipher call failed");
    benchmark::DoNotOptimize(out.data());
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations()) * n);
}

void bench_openssl(benchmark::State& st, bool encrypt, int n) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  const std::uint8_t iv[16] = {};
  EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key_bytes().data(), iv, encrypt ? 1 : 0);
  const bytes in = encrypt ? message(n) : ciphertext(n);
  bytes out(in.size() + 32);
  for (auto _ : st) {
    int len = 0;
    int final_len = 0;
    EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, iv, -1);
    if (EVP_CipherUpdate(ctx, out.data(), &len, in.data(), n) != 1 ||
        EVP_CipherFinal_ex(ctx, out.data() + len, &final_len) != 1) {
      st.SkipWithError("OpenSSL call failed");
    }
    benchmark::DoNotOptimize(out.data());
  }
  EVP_CIPHER_CTX_free(ctx);
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations()) * n);
}

std::string bench_name(const std::string& who, bool encrypt, int n) {
  return who + (encrypt ? "/encrypt/" : "/decrypt/") + std::to_string(n);
}

void register_all() {
  for (bool encrypt : {true, false}) {
    for (int n : sizes) {
      const auto add = [&](const std::string& who, auto fn) {
        benchmark::RegisterBenchmark(bench_name(who, encrypt, n).c_str(), fn)
            ->Repetitions(5)
            ->DisplayAggregatesOnly(true)
            ->MinTime(0.2);
      };
      if (velkora::hardware_core_available()) {
        add("velkora_hardware",
            [=](benchmark::State& st) { bench_velkora(st, velkora::cipher_core::hardware, encrypt, n); });
      }
      add("velkora_table", [=](benchmark::State& st) { bench_velkora(st, velkora::cipher_core::table, encrypt, n); });
      add("openssl", [=](benchmark::State& st) { bench_openssl(st, encrypt, n); });
    }
  }
}

// Keeps the median throughput of every benchmark; the child prints them as
// "RESULT name bytes_per_second" lines for its parent.
class median_reporter : public benchmark::ConsoleReporter {
 public:
  explicit median_reporter(bool child) : child_(child) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      const auto it = run.counters.find("bytes_per_second");
      if (it != run.counters.end()) medians[run.run_name.function_name] = it->second.value;
    }
    if (!child_) ConsoleReporter::ReportRuns(runs);
  }
  bool ReportContext(const Context& context) override { return child_ || ConsoleReporter::ReportContext(context); }

  std::map<std::string, double> medians;

 private:
  bool child_;
};

std::map<std::string, double> run_masked_child() {
  char self[4096];
  const ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
  std::map<std::string, double> out;
  if (len <= 0) return out;
  self[len] = '\0';
  const std::string command = std::string("'") + self + "' " + child_flag + " --benchmark_filter=^openssl/";
  setenv("OPENSSL_ia32cap", openssl_mask, 1);
  FILE* pipe = popen(command.c_str(), "r");
  unsetenv("OPENSSL_ia32cap");
  if (pipe == nullptr) return out;
  char line[512];
  char name[256];
  double value = 0;
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    if (std::sscanf(line, "RESULT %255s %lf", name, &value) == 2) out[name] = value;
  }
  pclose(pipe);
  return out;
}

// A goal of 0 means none.
void print_ratio(const char* label, double ours, double theirs, double goal) {
  if (ours <= 0 || theirs <= 0) {
    std::printf("  %-30s (not measured)\n", label);
    return;
  }
  std::printf("  %-30s %8.1f / %8.1f MB/s = %5.2fx", label, ours / 1e6, theirs / 1e6, ours / theirs);
  if (goal > 0) std::printf("  (goal >= %.2fx, %s)", goal, ours / theirs >= goal ? "met" : "NOT met");
  std::printf("\n");
}

void print_ratios(std::map<std::string, double>& ours, std::map<std::string, double>& masked) {
  std::printf("\nRatios of median throughput (velkora / OpenSSL EVP aes-256-cbc, same run):\n");
  for (bool encrypt : {true, false}) {
    for (int n : sizes) {
      const std::string what = std::string(encrypt ? "encrypt " : "decrypt ") + std::to_string(n) + " B";
      std::printf("%s\n", what.c_str());
      const double openssl = ours[bench_name("openssl", encrypt, n)];
      print_ratio("hardware core / OpenSSL", ours[bench_name("velkora_hardware", encrypt, n)], openssl,
                  encrypt ? 0.95 : 0.90);
      print_ratio("table core / OpenSSL", ours[bench_name("velkora_table", encrypt, n)], openssl, 0.0);
      print_ratio("table core / OpenSSL masked", ours[bench_name("velkora_table", encrypt, n)],
                  masked[bench_name("openssl", encrypt, n)], 1.0);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool child = false;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], child_flag) == 0)
      child = true;
    else
      args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  register_all();
  median_reporter reporter(child);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (child) {
    for (const auto& [name, value] : reporter.medians) std::printf("RESULT %s %.0f\n", name.c_str(), value);
  } else {
    std::printf("\nOpenSSL again with OPENSSL_ia32cap=\"%s\" (AES-NI and SSSE3 masked) ...\n", openssl_mask);
    std::fflush(stdout);
    std::map<std::string, double> masked = run_masked_child();
    for (const auto& [name, value] : masked) std::printf("  %-28s %8.1f MB/s\n", name.c_str(), value / 1e6);
    print_ratios(reporter.medians, masked);
  }
  benchmark::Shutdown();
  return 0;
}
