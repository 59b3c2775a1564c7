// One fuzz target per reader of outside input. Each defines the libFuzzer entry
// points below; built with clang's libFuzzer (the "fuzz" preset) it fuzzes, and
// built with any compiler against ReplayMain.cpp it runs the files it is given
// once each, so a case the fuzzer found can be replayed under a debugger.
//
// A target aborts (through LEXORA_ASSERT) when a reader accepts what it promised
// to refuse; the sanitizers catch the rest.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
