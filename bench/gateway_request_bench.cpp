// A gateway request as the HTTP object builds it (header lines, body digest, HMAC signature, gzip,
// AES-128-CBC, Base64) and the decoding of its reply (quotes, Base64, AES, gunzip), against the same
// work done with zlib and OpenSSL called directly, for 4 KB and 256 KB bodies, in the same run.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <zlib.h>

#include <array>
#include <string>

#include "carravel/transport/crypto/aes_cbc.h"
#include "carravel/transport/gateway_body.h"
#include "carravel/transport/gateway_request_coding.h"
#include "rtl/digest.h"
#include "rtl/hex.h"
#include "ratio_reporter.h"

namespace {

// Both benchmarks code the same body into a request and decode the same prepared reply, one
// through the carravel calls and one through the small zlib and OpenSSL helpers below. Body, key
// and reply are made before the timed loops, so only the request and reply work is measured. The
// request values stand twice, in Facts and as literals in LibrariesRoundTrip, and a change to one
// must be made in the other or the two sides do different work. Finally main compares the two for
// each body size, with 1.2 as the target.
const std::string kKeyText = "y0PwOzIQ0nylUjkSL1/e+w==";
const std::string kSecret = "1Gzm5H50Xb2A8w";
const std::string kUrl = "https://127.0.0.1:8443/dkdj/wszm/wszmkj";
const carravel::BodyCoding kGateway{"gzip", "AES", "AES", "gzip"};

// JSON rows of varying numbers: compresses as business bodies do, not as a run of one letter.
std::string Body(int64_t length) {
  std::string body = "{\"data\":[";
  for (unsigned row = 0; body.size() < static_cast<size_t>(length); ++row) {
    body += "{\"xh\":" + std::to_string(row) + ",\"je\":\"" + std::to_string(row * 7919u % 100003u) +
            ".00\",\"zspm\":\"" + std::to_string(row * 104729u % 999983u) + "\"},";
  }
  // The loop stops at or beyond the wanted length, so this only shortens: for 4096 the text is cut
  // to 4094 bytes and the closing two make it exact. The cut may fall inside a row. A length below
  // 2 would wrap around.
  body.resize(static_cast<size_t>(length) - 2);
  return body + "]}";
}

carravel::GatewayRequestFacts Facts(const std::string& body) {
  carravel::GatewayRequestFacts facts;
  facts.url = kUrl;
  facts.body = body;
  facts.coding = kGateway;
  facts.dateMs = 1767574800000;
  facts.sequenceId = "0123456789ABCDEF0123456789ABCDEF";
  facts.appId = "KHD_001";
  facts.secret = kSecret;
  facts.key = carravel::AesKeyFromText(kKeyText);
  facts.cookie = "JSESSIONID=abc";
  facts.djxh = "10114403000046211548";
  facts.nsrsbh = "91440300MA5FXK7Q2B";
  facts.version = "V1.0.021";
  facts.swjgdm = "14403000000";
  facts.mac = "00-11-22-33-44-55";
  facts.bsrxm = "bsr";
  facts.token = "token";
  return facts;
}

// The reply the gateway would send for a body: gzip, AES, Base64, in quotes.
std::string QuotedReply(const std::string& body) {
  // The request encoder is borrowed to make the reply, with the first two codings left empty. Both
  // benchmarks decode its output, so a change of cipher or compression there must be followed in
  // Aes and Gunzip.
  carravel::BodyCoding request{"", "", "AES", "gzip"};
  return "\"" + carravel::EncodeRequestBody(body, request, carravel::AesKeyFromText(kKeyText)) + "\"";
}

void GatewayRequestRoundTrip(benchmark::State& state) {
  const std::string body = Body(state.range(0));
  const carravel::GatewayRequestFacts facts = Facts(body);
  const std::string reply = QuotedReply(body);
  const auto digest = [](const std::string& text) { return rtl::HexUpper(rtl::Sha256(text)); };
  for (auto _ : state) {
    carravel::GatewayRequest request = carravel::BuildGatewayRequest(facts, digest);
    std::string text;
    carravel::ReplyFailure failure;
    // A failed decode is reported as an error, so that a reply given up early does not pass for a
    // fast one.
    if (!carravel::DecodeReplyBody(reply, kGateway, facts.key, text, failure)) state.SkipWithError("reply");
    benchmark::DoNotOptimize(request.codedBody.data());
    benchmark::DoNotOptimize(text.data());
  }
  // The body counts once per iteration although it is both encoded and decoded: a 4096-byte body
  // adds 4096 bytes.
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// --- The same work with the libraries alone ---

std::string Base64(const std::string& bytes) {
  // Every 3 bytes started take 4 characters, and EVP_EncodeBlock also writes a closing NUL, hence
  // the extra 1. A 32-byte MAC needs 45 bytes here and is trimmed to 44.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                     reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  text.resize(static_cast<size_t>(length));
  return text;
}

std::string Unbase64(std::string_view text) {
  std::string bytes(3 * text.size() / 4 + 3, '\0');
  const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                     reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  // EVP_DecodeBlock counts the padding as decoded zero bytes, so one byte is taken off for each
  // closing '='. 44 characters with one '=' decode to 33 bytes, of which 32 are kept.
  size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  bytes.resize(static_cast<size_t>(length) - padding);
  return bytes;
}

std::string Sha256Hex(const std::string& bytes) {
  std::array<unsigned char, 32> digest{};
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
  std::string hex;
  for (unsigned char byte : digest) {
    // The high half goes first and the letters are upper case, as HexUpper writes them on the
    // other side: byte 0x3F gives "3F".
    hex += "0123456789ABCDEF"[byte >> 4];
    hex += "0123456789ABCDEF"[byte & 15];
  }
  return hex;
}

std::string Hmac(const std::string& text) {
  std::string mac(32, '\0');
  unsigned int length = 0;
  HMAC(EVP_sha256(), kSecret.data(), static_cast<int>(kSecret.size()), reinterpret_cast<const unsigned char*>(text.data()),
       text.size(), reinterpret_cast<unsigned char*>(mac.data()), &length);
  return mac;
}

std::string Gzip(const std::string& bytes) {
  z_stream stream{};
  // Adding 16 to the window bits selects the gzip header and trailer instead of zlib's own.
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // The bound depends on the settings just made, so it comes after deflateInit2. A buffer of that
  // size lets the single deflate call with Z_FINISH complete the stream.
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::string Gunzip(const std::string& bytes, size_t expected) {
  z_stream stream{};
  inflateInit2(&stream, 16 + MAX_WBITS);
  // The output cannot grow, so expected must be at least the unpacked size. The caller knows it,
  // as the reply was made from its own body.
  std::string out(expected, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  inflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  inflateEnd(&stream);
  return out;
}

std::string Aes(const std::string& input, const carravel::AesKey& key, bool encrypt) {
  static const unsigned char iv[16] = {};
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  EVP_CipherInit_ex(context, EVP_aes_128_cbc(), nullptr, key.data(), iv, encrypt ? 1 : 0);
  // Encrypting pads to whole 16-byte blocks. Decrypting leaves the padding in the output, which
  // does not disturb Gunzip, because inflate stops at the end of the gzip stream and ignores what
  // follows. Without padding the input to decrypt must be whole blocks.
  EVP_CIPHER_CTX_set_padding(context, encrypt ? 1 : 0);
  // Padding adds 1 to 16 bytes, so one spare block is enough. For 20 bytes the update writes 16
  // and the final call another 16 behind them, 32 in all.
  std::string out(input.size() + 16, '\0');
  int written = 0;
  int last = 0;
  auto* target = reinterpret_cast<unsigned char*>(out.data());
  EVP_CipherUpdate(context, target, &written, reinterpret_cast<const unsigned char*>(input.data()),
                   static_cast<int>(input.size()));
  EVP_CipherFinal_ex(context, target + written, &last);
  EVP_CIPHER_CTX_free(context);
  out.resize(static_cast<size_t>(written + last));
  return out;
}

void LibrariesRoundTrip(benchmark::State& state) {
  const std::string body = Body(state.range(0));
  const carravel::AesKey key = carravel::AesKeyFromText(kKeyText);
  const std::string reply = QuotedReply(body);
  for (auto _ : state) {
    const std::string date = "1767574800000";
    // The digest in the signed text is taken over the Base64 of the plain body, not over the
    // compressed and encrypted one, so the body passes through Base64 twice per request.
    const std::string text = "POST\n" + Sha256Hex(Base64(body)) + "\napplication/json\n" + date + "\n/dkdj/wszm/wszmkj";
    std::string headers = "Cookie:JSESSIONID=abc\r\nsequenceid: 0123456789ABCDEF0123456789ABCDEF\r\nAuthorization: KHD_001:" +
                          Base64(Hmac(text)) + "\r\nDate: " + date +
                          "\r\ndjxh: 10114403000046211548\r\nnsrsbh: 91440300MA5FXK7Q2B\r\nversion: V1.0.021\r\n"
                          "reqsource: KHD_001\r\nREQ-ENCRYPTION: AES\r\nREQ-ZIP: gzip\r\nswjgdm: 14403000000\r\n"
                          "mac: 00-11-22-33-44-55\r\nbsryxx: " +
                          Base64(Aes(R"({"dzdah":"000000000","xm":"bsr"})", key, true)) + "\r\ntoken: token";
    const std::string coded = Base64(Aes(Gzip(body), key, true));
    // The steps undo the coding in reverse order: quotes off, Base64, AES, gzip. The view drops
    // the quotes without copying the reply.
    const std::string decoded =
        Gunzip(Aes(Unbase64(std::string_view(reply).substr(1, reply.size() - 2)), key, false), body.size());
    benchmark::DoNotOptimize(headers.data());
    benchmark::DoNotOptimize(coded.data());
    benchmark::DoNotOptimize(decoded.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Each Arg is the body length in bytes and becomes part of the benchmark's name, as in
// "GatewayRequestRoundTrip/4096". The ratios in main look the results up by these names, so sizes
// must be changed in both places.
BENCHMARK(GatewayRequestRoundTrip)->Arg(4096)->Arg(262144)->Apply(InShortTurns);
BENCHMARK(LibrariesRoundTrip)->Arg(4096)->Arg(262144)->Apply(InShortTurns);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter;
  if (!RunBenchmarks(argc, argv, reporter)) return 1;
  reporter.PrintRatio("gateway request and reply, 4 KB / zlib + OpenSSL", "GatewayRequestRoundTrip/4096",
                      "LibrariesRoundTrip/4096", 1.2);
  reporter.PrintRatio("gateway request and reply, 256 KB / zlib + OpenSSL", "GatewayRequestRoundTrip/262144",
                      "LibrariesRoundTrip/262144", 1.2);
  return RatioExitCode();
}
