/*
 * Holds the facts of one current company behind paired getters and setters, so that code in
 * different modules reads the same values. Each setter is a separate call and the interface has no
 * change event, so a reader in the middle of a series of setters sees a mix of the old and the new
 * company, and one that keeps a value must read it again after a switch. SaveToJson and
 * LoadFromJson move the fields in one call. The registration text stands apart: it has a setter
 * here but no getter, and it is not one of the counted fields.
 */
#pragma once
// IKjywrInfo: the facts of the company the client currently works for (registration serial number,
// taxpayer id, name, tax offices, contacts, payer kinds), one object shared by every plug-in. Each getter
// and setter reads or replaces its one field; the JSON form carries all 28 fields. Operations in their
// fixed order.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "rtl/interface.h"

namespace common {

// Modules call these operations by their place in the virtual table, so inserting, removing or
// reordering one shifts those behind it and breaks modules built against the old order. An
// operation without a place in the numbering belongs at the end, as SetRegistrationText shows. The
// fields match those of TKjywrEntity except GLQR, FDDBRYDDH, CWFZRYDDH, JYFW, shxydm and SCJYDZ:
// of the 34 there, these 6 have no place here, which leaves 28.
struct IKjywrInfo : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{5D797133-EFF1-4BE0-99EF-C9A3FDDBEA57}");

  // The text getters return by value, so the caller owns its copy and a later setter does not
  // change it. BSRXM is one of the entity fields that are not stored in the company table, so a
  // record read from there cannot supply it.
  virtual std::string GetBsrxm() = 0;                                     // 1
  virtual std::string GetZgswjg() = 0;                                    // 2
  virtual std::string GetCwfzr() = 0;                                     // 3
  virtual std::string GetDjzclx() = 0;                                    // 4
  virtual std::string GetFrdb() = 0;                                      // 5
  virtual std::string GetDzxx() = 0;                                      // 6
  virtual std::string GetDjxh() = 0;                                      // 7
  virtual std::string GetLxdz() = 0;                                      // 8
  virtual std::string GetKjywrbm() = 0;                                   // 9
  virtual std::string GetYzbm() = 0;                                      // 10
  virtual std::string GetZgswjgmc() = 0;                                  // 11
  virtual std::string GetHymc() = 0;                                      // 12
  virtual std::string GetLxdh() = 0;                                      // 13
  virtual std::string GetDjzclxmc() = 0;                                  // 14
  virtual std::string GetKjywrmc() = 0;                                   // 15
  virtual std::string GetHydm() = 0;                                      // 16
  // The one number among the fields; the matching entity member starts at 0.
  virtual int32_t GetSfssgs() = 0;                                        // 17
  virtual std::string GetXzqhdm() = 0;                                    // 18
  virtual std::string GetBz() = 0;                                        // 19
  virtual std::string GetLxr() = 0;                                       // 20
  virtual void SetCwfzr(const std::string& value) = 0;                    // 21
  virtual void SetDjxh(const std::string& value) = 0;                     // 22
  virtual void SetDzxx(const std::string& value) = 0;                     // 23
  virtual void SetFrdb(const std::string& value) = 0;                     // 24
  virtual void SetBsrxm(const std::string& value) = 0;                    // 25
  // Codes and their names are separate fields (HYDM with HYMC, DJZCLX with DJZCLXMC, ZGSWJG with
  // ZGSWJGMC and so on). Setting the code leaves the old name in place, so both setters must be
  // called when the code changes.
  virtual void SetHydm(const std::string& value) = 0;                     // 26
  virtual void SetHymc(const std::string& value) = 0;                     // 27
  virtual void SetDjzclx(const std::string& value) = 0;                   // 28
  virtual void SetDjzclxmc(const std::string& value) = 0;                 // 29
  virtual void SetKjywrbm(const std::string& value) = 0;                  // 30
  virtual void SetKjywrmc(const std::string& value) = 0;                  // 31
  virtual void SetLxdh(const std::string& value) = 0;                     // 32
  virtual void SetLxdz(const std::string& value) = 0;                     // 33
  virtual void SetYzbm(const std::string& value) = 0;                     // 34
  virtual void SetZgswjg(const std::string& value) = 0;                   // 35
  virtual void SetZgswjgmc(const std::string& value) = 0;                 // 36
  virtual void SetSfssgs(int32_t value) = 0;                              // 37
  virtual void SetXzqhdm(const std::string& value) = 0;                   // 38
  virtual void SetBz(const std::string& value) = 0;                       // 39
  virtual void SetLxr(const std::string& value) = 0;                      // 40
  virtual std::string GetDjrq() = 0;                                      // 41
  virtual void SetDjrq(const std::string& value) = 0;                     // 42
  virtual std::string GetZgswskfjdm() = 0;                                // 43
  virtual void SetZgswskfjdm(const std::string& value) = 0;               // 44
  virtual std::string GetZgswskfjmc() = 0;                                // 45
  virtual void SetZgswskfjmc(const std::string& value) = 0;               // 46
  virtual std::string GetKzztdjlxdm() = 0;                                // 47
  virtual std::string GetKzztdjlxmc() = 0;                                // 48
  virtual std::string GetNsrztdm() = 0;                                   // 49
  virtual std::string GetNsrztmc() = 0;                                   // 50
  virtual void SetKzztdjlxdm(const std::string& value) = 0;               // 51
  virtual void SetKzztdjlxmc(const std::string& value) = 0;               // 52
  virtual void SetNsrztdm(const std::string& value) = 0;                  // 53
  virtual void SetNsrztmc(const std::string& value) = 0;                  // 54
  // One character for each payer kind, so a text of two characters means two kinds and not one
  // two-character code. IKjywrService::getJfrlxmc takes such a text and gives back the names.
  virtual std::string GetJfrlx() = 0;                                     // 55
  virtual void SetJfrlx(const std::string& value) = 0;                    // 56
  // This header sees only the forward declaration of the JSON type, so a caller that builds or
  // reads the object must include the full nlohmann header itself. The result goes into the
  // caller's object.
  virtual void SaveToJson(nlohmann::json& object) = 0;                    // 57
  virtual void LoadFromJson(const nlohmann::json& object) = 0;            // 58
  // A text of the current company that the start-up fetched (its unit registrations, as the company
  // service words them); kept with the company's information until the next company.
  virtual void SetRegistrationText(const std::string& text) = 0;
};

}  // namespace common
