#pragma once
// Tarvex, the host's module library, which plug-ins link. Its functions report the host's session
// (host/host_state.h) to the plug-ins.
//
// Conventions: texts are UTF-8; an out text is a std::string* that the function overwrites (a null
// pointer is ignored); an in text is a zero-terminated const char* (null reads as ""). Window handles are
// win::HWND. Objects the host hands out (data objects, forms) pass as opaque void*.

#include <cstdint>
#include <string>

#include "host/sub_app_registry.h"
#include "win/types.h"

extern "C" {

win::HWND GetAppHandle();
// 0 when the host has no main frame.
win::HWND GetMainFrameHandle();
// The application folder, ending with '/'.
void GetAppPath(std::string* folder);
void GetCurSubAppCode(std::string* code);
// The record of the sub-application that the module file belongs to, or null.
const host::SubAppRecord* GetSubAppMoudleByPath(const char* modulePath);
// The sub-application's folder, "" for an unknown code.
void GetSubAppPath(const char* code, std::string* folder);
// The sub-application's record, null for an unknown code.
const host::SubAppRecord* GetpSubAppInfo(const char* code);
void GetCurFuncCode(std::string* code);
void* GetUserInfoVO();
void* GetCompanyInfoVO();
// The host's current company (serial number, taxpayer id, name); "" each while none is selected.
void GetCurCompany(std::string* djxh, std::string* nsrsbh, std::string* nsrmc);
void* GetMainFrameDataVO();
// The forms module forms take as parents; null while the host has none.
void* GetCurParentForm();
void* GetjwMainFrameParentForm();
// Stores a user setting of the sub-application in "UserConfig.ini" in its folder; nothing for an unknown
// code.
void SetSubAppUserConfigParam(const char* code, const char* section, const char* name, const char* value);
// The name of the host's skin scheme.
void gsSysSkinScheme(std::string* scheme);
// Applies the host's skin scheme to the form's controls.
void SetSkinSchemeCtrls(void* form);
// The static parameter key ("IsHallVer"); reserved is passed as 0. "" when the key is not set.
void GetJexStaticParam(const char* key, int32_t reserved, std::string* value);
// Shows a module form in the host's frame; the last four arguments are passed as 0, 0, 0, 1.
// TRUE when the host took the form.
win::BOOL ModuleFormShowProc(int32_t mode, void* form, const char* params, intptr_t reserved1,
                             intptr_t reserved2, intptr_t reserved3, int32_t reserved4);
// Shows the text on the host's start-up splash; CloseSplash closes it.
void SplashStatus(const char* text);
void CloseSplash();

// The host's skin values: the host session's, kept up to date when the host changes its skin.
extern int32_t gclModuleBackColor;
extern int32_t gclModuleToolBarColor;
extern int32_t gclSysFontColor;
extern int32_t giSysFontCharSet;
extern int32_t giSysFontSize;

}  // extern "C"
