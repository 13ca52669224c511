// A small library the module tests load by its Windows-style name "SampleModule.dll".
#include <string>

#include "win/module.h"
#include "win/resource.h"

extern "C" {

int SampleAdd(int a, int b) { return a + b; }

// The module's own instance, found from one of its functions.
win::HINSTANCE SampleOwnInstance() { return win::HInstanceOf(reinterpret_cast<const void*>(&SampleAdd)); }

// Loads a library as code of this module would: a bare name is looked for beside this module.
win::HMODULE SampleLoadLibrary(const char* name) { return win::LoadLibrary(name); }

}

// A resource of this module, not of the program that loads it.
static const char kSampleText[] = "from the sample module";
static const win::ResourceTable kSampleResources{{win::RT_RCDATA, "SampleText", kSampleText, sizeof kSampleText - 1}};
