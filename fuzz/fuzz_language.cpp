// libFuzzer target for the training guide's language reader: any bytes are
// parsed as a language file and every lesson is loaded from it; every slot
// must hold valid UTF-8 within its size, never empty. The raw bytes are also
// converted as one value in each encoding, into slots of several sizes. The
// seed corpus (fuzz/corpus/fuzz_language) holds files in UTF-8 with and
// without a mark, UTF-16 of both byte orders, Windows-1252, CR-only lines,
// NUL bytes and duplicate keys.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "training/language.h"

namespace {
void check(bool ok) {
  if (!ok) std::abort();
}

void check_slot(const char* s, std::size_t size) {
  const std::size_t n = strnlen(s, size);
  check(n > 0 && n < size);
  check(valid_utf8(std::string_view(s, n)));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  LanguageFile file;
  parse_language_file(file, bytes);
  static auto texts = std::make_unique<LessonTexts>();
  for (int lesson = 0; lesson <= LessonCount + 1; ++lesson) {
    fill_lesson_texts(*texts, file, lesson);
    LessonKeys k;
    if (!lesson_keys(lesson, k)) continue;
    for (int i = 0; i < k.headers; ++i) check_slot(texts->header[i], HeaderSlotSize);
    for (int i = 0; i < k.texts; ++i) check_slot(texts->text[i], TextSlotSize);
  }
  char out[TextSlotSize];
  for (LanguageEncoding e :
       {LanguageEncoding::Utf8, LanguageEncoding::Utf16, LanguageEncoding::Western, LanguageEncoding::BrokenUtf8}) {
    for (std::size_t slot :
         {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{HeaderSlotSize}, std::size_t{TextSlotSize}}) {
      const std::size_t n = convert_language_value(bytes, e, out, slot);
      check(n < slot && std::strlen(out) == n);
      // Valid UTF-8 comes out of every encoding except raw bytes declared UTF-8.
      if (e != LanguageEncoding::Utf8 || valid_utf8(bytes)) check(valid_utf8(std::string_view(out, n)));
    }
  }
  return 0;
}
