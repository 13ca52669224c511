// A CA driver library without sbCAVerify.

extern "C" __attribute__((visibility("default"))) int sbCAVersion() { return 1; }
