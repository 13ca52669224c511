// File and form posts: a stream posted with up to three tries when the connection drops, a file posted
// into an answer file, and a multipart form posted through user-only copies of request and answer.

#include "brannoch/http/id_exceptions.h"
#include "carravel/transport/http/id_http_obj.h"
#include "carravel/transport/http/id_http_obj_lock.h"
#include "carravel/transport/http/zb_tls_http.h"
#include "common/intf/http_stream_intf.h"
#include <memory>
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/service_locator.h"
#include "host/service_factory_intf.h"
#include "rtl/clock.h"
#include "rtl/exception.h"
#include "rtl/date_time_format.h"
#include "rtl/file_stream.h"
#include "rtl/format.h"
#include "rtl/memory_stream.h"
#include "rtl/private_file.h"
#include "rtl/strings.h"
#include "win/path.h"

namespace carravel {

namespace {

// The first post counts as a try, so left runs 2, 1, 0.
constexpr int kPostTries = 3;

// The failures after which the post is tried again on a new connection.
bool IsDroppedConnection(const std::string& message) {
  // The test reads the message, not the type, and ignores case: "connection reset by peer"
  // matches, while "Read timed out" does not and is not tried again.
  for (const char* text : {"Error connecting", "Connection reset", "Error # 10054", "Connection Closed"}) {
    if (rtl::UpperCase(message).find(rtl::UpperCase(text)) != std::string::npos) return true;
  }
  return false;
}

std::string PostErrorText(const std::exception& failure, int32_t responseCode) {
  const std::string code = std::to_string(responseCode);
  if (dynamic_cast<const brannoch::EIdConnectTimeout*>(&failure)) return "通讯连接超时，Http错误码为[" + code + "]！";
  if (dynamic_cast<const brannoch::EIdCouldNotConnect*>(&failure)) return "网络连接中断，Http错误码为[" + code + "]！";
  return "数据通讯中断，Http错误码为[" + code + "]！";
}

std::string MultDepartment() {
  rtl::ComPtr<host::IServiceFactory> factory;
  common::GetIServiceFactory(factory);
  // Without the host's factory the result is empty, which makes SetFormHeaders remove the header.
  return factory ? factory->GetParamByName("MultDepartment") : std::string();
}

// A new user-only file in a real folder, its folders made user-only.
std::unique_ptr<rtl::FileStream> NewCopy(const std::string& folder, const std::string& name) {
  // folder must end in a separator, since the name is appended as it is. A copy of the same name,
  // possible because the stamp counts whole seconds, is deleted so that CreateNew finds none.
  rtl::CreatePrivateFolders(folder);
  win::DeleteFile(folder + name);
  return std::make_unique<rtl::FileStream>(folder + name, rtl::FileMode::CreateNew);
}

}  // namespace

bool TIdHttpObj::FilePost(const std::string& url, const std::string& tryLabel, rtl::Stream& source,
                          rtl::Stream& answer, bool keepCookie) {
  // Post2 and PostForm already hold the lock on this thread when they call, so it has to be taken
  // with true here; with false a second hold by the same thread is refused.
  lock_->BeginWork(true);
  HeldLock held(*lock_);
  try {
    ClearLastError();
    s_.responseCode = 0;
    engine_->Request().CustomHeaders.SetValue("Cookie", cookie_);  // an empty cookie removes the line
    engine_->Request().Method = "POST";
    common::LogEnter("TIdHttpObj.Post开始网络发送");
    common::LogInfo(rtl::Format("连接服务器超时时间为：[%d]", {engine_->ReadTimeout}));
    try {
      for (int left = kPostTries - 1;; --left) {
        try {
          // Each try starts from the whole request and an empty answer; otherwise a second try
          // would send only the unread rest and add to a partial answer.
          source.SetPosition(0);
          answer.SetSize(0);
          engine_->Post(url, source, answer);
          responseHeaders_ = engine_->Response().RawHeaders.Text();
          break;
        } catch (const brannoch::EIdException& e) {
          responseHeaders_ = engine_->Response().RawHeaders.Text();
          common::LogError("[" + tryLabel + "]出错[" + std::to_string(left) + "]" + e.what());
          // A connection dropped at left 2 or 1 leads to another try. The third drop, at left 0,
          // or another kind of failure at once, goes to the handler below.
          if (left == 0 || !IsDroppedConnection(e.what())) throw;
          try {
            // The broken connection is closed so that the next Post opens a new one. A failure to
            // close it must not end the tries, so it is swallowed.
            engine_->Disconnect();
          } catch (const std::exception&) {
          }
          common::LogError("[" + tryLabel + "]重试[" + std::to_string(left - 1) + "]" + e.what());
        }
      }
    } catch (const brannoch::EIdException& e) {
      // Taken before PostErrorText, which puts the status into the user's text.
      TakeAnswerStatus();
      common::LogLeave("TIdHttpObj.Post结束网络发送");
      common::LogError(std::string("[TIdHttpObj.Post]") + e.what());
      SetLastError(1, PostErrorText(e, s_.responseCode));
      return false;
    }
    TakeAnswerStatus();
    common::LogLeave("TIdHttpObj.Post结束网络发送");
    if (keepCookie) KeepCookie();
    return true;
  } catch (const std::exception& e) {
    SetLastError(-1, std::string("[TIdHttpObj.Post]") + e.what());
    return false;
  }
}

bool TIdHttpObj::Post2(const std::string& url, const std::string& sourceFile, bool keepCookie,
                       const std::string& answerFile) {
  lock_->BeginWork(true);
  HeldLock held(*lock_);
  try {
    ClearLastError();
    s_.responseCode = 0;
    // Both names are resolved before they are compared, so that a relative and a full name of one
    // file come out equal.
    const std::string source = win::ResolvePath(sourceFile);
    const std::string target = win::ResolvePath(answerFile);
    if (!win::FileExists(source)) {
      SetLastError(1, rtl::Format("请求文件[%s]不存在，请检查！", {sourceFile}));
      return false;
    }
    // One file as source and answer would be deleted before it is read.
    if (source == target) {
      SetLastError(1, "请求文件与应答文件不能相同：" + sourceFile);
      return false;
    }
    // Deleted only after the checks, so a missing request file leaves the old answer in place.
    // From here on a failed post does not bring it back.
    win::DeleteFile(target);
    rtl::FileStream in(source, rtl::FileMode::OpenRead);
    rtl::CreatePrivateFolders(win::ExtractFilePath(target));
    rtl::FileStream out(target, rtl::FileMode::CreateNew);
    return FilePost(url, "TIdHttpObj.Post2", in, out, keepCookie);
  } catch (const std::exception& e) {
    SetLastError(-1, std::string("[TIdHttpObj.Post2]") + e.what());
    return false;
  }
}

bool TIdHttpObj::Post2ToURL(const std::string& file, bool keepCookie) { return Post2(s_.url, file, keepCookie, file); }

void TIdHttpObj::SetFormHeaders(common::IFormDataEncoder& encoder) {
  auto& headers = engine_->Request().CustomHeaders;
  // A new SequenceId set by the caller is sent as it is; an unchanged one, or two empty ones at
  // the start, is replaced by a fresh id. Both fields are equal afterwards, so the next form gets
  // another id unless the caller sets one.
  if (s_.sequenceId == s_.lastSequenceId) common::GetIBaseFuncs()->NewUniqueId(s_.sequenceId);
  headers.SetValue("sequenceid", s_.sequenceId);
  s_.lastSequenceId = s_.sequenceId;
  // An empty value removes the header.
  headers.SetValue("MultDepartment", encoder.GetValueOf("ACTION_CODE") == "6012" ? MultDepartment() : std::string());
}

// The request copy holds the request's headers (cookie, token), so both copies are the user's only and,
// with DeleteTempFiles, go after every post.
bool TIdHttpObj::SendFormCopies(const std::string& url, common::IFormDataEncoder& encoder, bool keepCookie,
                                common::IResponseData* response) {
  const std::string stamp = rtl::FormatDateTime("yyyymmddhhnnss", rtl::Now());
  const std::string requestFolder = win::IncludeTrailingPathDelimiter(win::ResolvePath(CopyFolderOf("Requset")));
  const std::string answerFolder = win::IncludeTrailingPathDelimiter(win::ResolvePath(CopyFolderOf("Response")));
  const std::string requestPath = requestFolder + ".q" + stamp;
  const std::string answerPath = answerFolder + ".s" + stamp;
  bool posted = false;
  try {
    // Both streams live inside the try, so they are closed before the files are deleted, on the
    // normal way and on a throw; Windows normally refuses to delete a file that is still open.
    auto request = NewCopy(requestFolder, ".q" + stamp);
    auto answer = NewCopy(answerFolder, ".s" + stamp);
    const std::string rawHeaders = engine_->Request().CustomHeaders.Text();
    request->WriteBuffer(rawHeaders.data(), rawHeaders.size());
    // The body is written over the headers; a longer header block must not trail it into the post.
    rtl::MemoryStream body;
    encoder.SaveToStream(body);
    request->SetPosition(0);
    request->WriteBuffer(body.Bytes().data(), body.Bytes().size());
    // With 500 bytes of headers and a body of 300, the last 200 header bytes would still follow
    // the body; this cuts the file to 300.
    request->SetSize(body.Size());
    engine_->Request().ContentType = encoder.GetContentType();
    posted = FilePost(url, "TIdHttpObj.Post1", *request, *answer, keepCookie);
    // Loaded whatever FilePost returned, as long as bytes arrived. Writing left the position
    // behind the answer, so it is set back first.
    if (response && answer->Size() > 0) {
      answer->SetPosition(0);
      response->LoadFromStream(*answer);
    }
  } catch (...) {
    if (s_.deleteTempFiles) {
      win::DeleteFile(requestPath);
      win::DeleteFile(answerPath);
    }
    // Passed on so that PostForm turns it into the last error.
    throw;
  }
  if (s_.deleteTempFiles) {
    win::DeleteFile(requestPath);
    win::DeleteFile(answerPath);
  }
  return posted;
}

bool TIdHttpObj::PostForm(const std::string& url, common::IFormDataEncoder* encoder, bool keepCookie,
                          common::IResponseData* response) {
  // Held from here because SetFormHeaders already changes the engine's headers, and a post from
  // another thread in between would send them.
  lock_->BeginWork(true);
  HeldLock held(*lock_);
  try {
    if (!encoder) throw rtl::Exception("no form");
    SetFormHeaders(*encoder);
    return SendFormCopies(url, *encoder, keepCookie, response);
  } catch (const std::exception& e) {
    SetLastError(lastErrorCode_, std::string("[TIdHttpObj.Post]") + e.what());
    common::LogError(lastErrorText_);
    return false;
  }
}

bool TIdHttpObj::PostFormToURL(common::IFormDataEncoder* encoder, common::IResponseData* response, bool keepCookie) {
  // The argument order differs from PostForm: here response comes before keepCookie.
  return PostForm(s_.url, encoder, keepCookie, response);
}

}  // namespace carravel
