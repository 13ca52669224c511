// A plug-in is built from its code library; the linker needs one source of its own.
