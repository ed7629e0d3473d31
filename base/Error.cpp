#include "base/Error.h"

namespace base {

Error::Error(int number, std::wstring description)
    : std::runtime_error("run-time error " + std::to_string(number)),
      mNumber(number), mDescription(std::move(description)) {}

Error OverflowError() { return Error(kOverflow, L"オーバーフローしました。"); }
Error OutOfMemoryError() { return Error(kOutOfMemory, L"メモリが不足しています。"); }
Error SubscriptError() { return Error(kSubscript, L"インデックスが有効範囲にありません。"); }
Error InternalError() { return Error(kInternal, L"内部エラーです。"); }
Error FileNotFoundError() { return Error(kFileNotFound, L"ファイルが見つかりません。"); }
Error PathFileAccessError() { return Error(kPathFileAccess, L"パス名が無効です。"); }
Error InvalidPictureError() { return Error(kInvalidPicture, L"ピクチャが不正です。"); }
Error DllNotFoundError(const std::wstring& name) {
    return Error(kFileNotFound, L"ファイルが見つかりません: " + name);
}
Error EntryPointError(const std::wstring& name) {
    return Error(kEntryPoint, L"DLL エントリ ポイント " + name + L" が見つかりません。");
}

} // namespace base
