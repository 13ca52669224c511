#pragma once
// TFrmSysInit: the start-up progress at each company switch. It fetches the company's base data in up to
// eight steps (the notices, the rule files, the registrations, then five asynchronous fetches that it
// polls up to 80 times 1500 ms apart), draws a ring per step and an overall bar, closes itself and hands
// back the collected failure texts.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/customed_dlg.h"
#include "forms/FrmSysInit_members.h"

namespace vcl {
class TLabel;
class TPngImage;
}  // namespace vcl

namespace pellidor {

enum TStepState : uint8_t { kStepNotStarted = 0, kStepRunning = 1, kStepDone = 2, kStepFailed = 255 };

struct TUpdateItem {
  int top = 0;
  uint8_t state = kStepNotStarted;
  double percent = 0;  // up to weight x 100
  int weight = 1;      // 0 hides the step
  int index = 0;
  vcl::TLabel* label = nullptr;
  std::string token;
};

class TFrmSysInit : public dialogs::Tfrm_CustomedDlg, public forms::FrmSysInitMembers {
public:
  static constexpr int kStepCount = 8;
  static constexpr int kMaxPolls = 80;
  static constexpr uint32_t kPollIntervalMs = 1500;
  static constexpr uint32_t kClosingWaitMs = 300;
  static constexpr int kHiddenStepHeight = 40;
  static constexpr uint32_t kHomePageBusyMessage = 0x8514;

  explicit TFrmSysInit(vcl::TComponent* owner);
  ~TFrmSysInit() override;
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void tmrExecTimer(vcl::TObject* sender);
  void pnlMainPaint(vcl::TObject* sender);
  void pnlProgressPaint(vcl::TObject* sender);

  // The company's steps, their weights and labels; the timer is started.
  void Prepare();
  // The first tick's work: every step in order, the polling, the closing wait; then the form closes.
  void Execute();
  // Credits the current step with the value (0 to 100), repaints and recomputes the overall value.
  void AddStepProgress(double percent);

  const std::vector<TUpdateItem>& Steps() const { return steps_; }
  const std::string& ResultText() const { return resultText_; }
  double OverallValue() const { return overall_; }
  int PollPasses() const { return pollPasses_; }

protected:
  void LoadLayout() override;

private:
  void Hide(int index);
  void RunStep(int index);
  void StartAsyncStep(int index);
  bool StepAllowed(int index);
  void PollRunning(bool lastPass, bool& anyRunning);
  int Poll(int index);
  void RecordStepFailure(int index);
  bool FetchRegistrations();
  void QueryReceptionStatus();
  void PrepareServices();
  void SetLabelColour(int index, bool running);
  void Recompute();
  void CloseWhenDone();

  std::vector<TUpdateItem> steps_;
  int current_ = 0;
  int totalWeight_ = 0;
  double overall_ = 0;
  std::string resultText_;
  std::string djxh_;
  int pollPasses_ = 0;
  std::unique_ptr<vcl::TPngImage> success_;
  std::unique_ptr<vcl::TPngImage> fail_;
};

// The pixels of a bar length the overall bar fills at the value: (value - 2) / 98 of it, values above 100
// counting as 100; none up to a value of 2.
int OverallBarFill(double value, int length);

// Shows the form modally with no owner; text takes its failure texts. CompanySwitchedNotify's part.
void ShowSysInitForm(std::string& text);

}  // namespace pellidor
