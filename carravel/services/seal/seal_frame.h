#pragma once
// What the seal service's operations share: the progress shares of a span, the guard that turns an
// exception into the operation's error text and a log line, the input file read as Base64, and the
// answered file written over its target (temporary file and rename, user-only when new) once it is
// known to hold something, and a PDF where one is due.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "host/progress_view_intf.h"

namespace carravel {

// The part of span given by percent, truncated toward zero (7 × 20 % is 1).
int32_t SpanShare(int32_t span, int32_t percent);

// work(), or false when it raises: error := errorPrefix + message, LogError(logTag + message).
bool SealGuarded(const std::string& logTag, const std::string& errorPrefix, std::string& error,
                 const std::function<bool()>& work);

// "[TSealService." + operation + "]异常：".
std::string SealTag(const std::string& operation);

// "文件：" + path + "不存在" (and "。" with fullStop) when the file is missing; "" when it exists.
std::string MissingFileText(const std::string& file, bool fullStop);

// The file's bytes in standard Base64, read in pieces (a PDF may have megabytes).
std::string FileAsBase64(const std::string& file);

// The body's JSON text with the file's Base64 as the value of the member key, which the body holds as "".
// Base64 needs no escaping, so it is encoded straight into the text, which is sized once: a PDF of
// megabytes is neither held twice nor passed once more through the serializer.
std::string WithFileBase64(const std::string& body, std::string_view key, const std::string& file);
// The same with the Base64 of bytes.
std::string WithBase64Of(const std::string& body, std::string_view key, std::string_view bytes);

// The tax-office list text as a JSON value; rtl::Exception when it is no JSON array.
nlohmann::json OfficeList(const std::string& swjgdmLb);
// The text is a JSON array with at least one code.
bool HasOffices(const std::string& swjgdmLb);

enum class Returned { Pdf, AnyBytes };

// "" when the decoded bytes may be written (something, and a PDF where one is due); else the failure text.
std::string ReturnedFileFault(const std::string& bytes, Returned kind);
// Replaces the file with the bytes once ReturnedFileFault passes them; else false with error := its text.
// A new file is readable by the user only.
bool WriteReturnedFile(const std::string& file, const std::string& bytes, Returned kind, std::string& error);

// One run of the sealing frame: the input file checked, 20 % of span, the body that makeBody builds from
// the serial number (the bytes sent), the post with 60 % of span answered 2, the reply read (by default
// its Base64 PDF written over the file), 20 %. An exception gives exceptionPrefix + message, logged under
// the operation's tag.
struct SealFileCall {
  std::string operation;
  std::string taskId;
  std::string file{};  // the input file, unless inputFile is false
  std::string& error;
  host::IProgressView* progress = nullptr;
  int32_t span = 0;
  bool fullStop = true;  // "。" after the missing-file text
  // Checked after the file, inside the guard: a failure text or "".
  std::function<std::string()> check{};
  std::function<std::string(const std::string& serialNo)> makeBody{};
  // The reply's data read: false with error set when it is refused. None: the PDF over the file.
  std::function<bool(const std::string& data)> readReply{};
  std::string exceptionPrefix = "电子签章异常：";
  bool inputFile = true;  // false: no file is checked
  bool finalStep = true;  // the last 20 % after the reply was read
};

bool SealFile(const SealFileCall& call);

}  // namespace carravel
