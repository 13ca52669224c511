/*
 * Checks the multipart form body byte by byte and then its way through a POST. The first test
 * builds a form step by step, compares the stream after the additions with a body written out by
 * hand around the form's own boundary, and tries a missing file. The second sends a form to a
 * scripted loopback peer and compares the recorded request with the same stream.
 */
#include "brannoch/http/multipart_form_stream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "brannoch/http/id_http.h"
#include "loopback_peer.h"
#include "rtl/exception.h"

namespace {

using brannoch::TIdMultiPartFormDataStream;

std::string Body(TIdMultiPartFormDataStream& form) { return std::string(form.Bytes()); }

TEST(MultipartFormStreamTest, FieldsAndFilesMakeTheRfc7578Body) {
  std::string folder = ::testing::TempDir() + "multipart_" + std::to_string(getpid());
  ASSERT_EQ(system(("mkdir -p " + folder).c_str()), 0);
  std::string path = folder + "/report.pdf";
  // The length is given because the literal holds a zero byte; without it the string would end
  // after "%PDF" and the test would miss binary content.
  std::ofstream(path, std::ios::binary) << std::string("%PDF\0\r\n", 7);

  TIdMultiPartFormDataStream form;
  const std::string b = form.Boundary();
  // A form without parts consists of the closing boundary line alone; parts added later go in
  // front of it.
  EXPECT_EQ(Body(form), "--" + b + "--\r\n");
  EXPECT_EQ(form.RequestContentType(), "multipart/form-data; boundary=" + b);

  form.AddFormField("ACTION_CODE", "6012");
  // A quote or line break in a name would end the quoted field or the header line, so they are
  // expected as %22, %0D and %0A.
  form.AddFormField("q\"x\r\n", "v", "text/plain; charset=utf-8");
  form.AddFile("file", path);
  EXPECT_EQ(Body(form), "--" + b + "\r\n" +
                            "Content-Disposition: form-data; name=\"ACTION_CODE\"\r\n\r\n6012\r\n"
                            "--" + b + "\r\n" +
                            "Content-Disposition: form-data; name=\"q%22x%0D%0A\"\r\n"
                            "Content-Type: text/plain; charset=utf-8\r\n\r\nv\r\n"
                            "--" + b + "\r\n" +
                            "Content-Disposition: form-data; name=\"file\"; filename=\"report.pdf\"\r\n"
                            "Content-Type: application/octet-stream\r\n\r\n" + std::string("%PDF\0\r\n", 7) +
                            "\r\n--" + b + "--\r\n");
  EXPECT_EQ(form.Position(), 0);
  EXPECT_THROW(form.AddFile("missing", folder + "/none"), rtl::EFileError);
  ASSERT_EQ(system(("rm -rf " + folder).c_str()), 0);
}

TEST(MultipartFormStreamTest, APostSendsTheFormUnderItsContentType) {
  peer::Recorded recorded;
  peer::Server server(peer::Answer(recorded, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"));
  TIdMultiPartFormDataStream form;
  form.AddFormField("a", "1");
  brannoch::TIdHTTP client;
  EXPECT_EQ(client.Post(server.Url("/upload"), form), "ok");
  std::string request = recorded.Get();
  // The client is given no content type, so this one, boundary included, has to come from the
  // form.
  EXPECT_THAT(request, ::testing::HasSubstr("\r\nContent-Type: " + form.RequestContentType() + "\r\n"));
  EXPECT_THAT(request, ::testing::EndsWith("\r\n\r\n" + Body(form)));
}

}  // namespace
