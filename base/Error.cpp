#include "base/Error.h"

namespace forms {

Error::Error(int number, std::wstring description)
    : std::runtime_error("run-time error " + std::to_string(number)),
      mNumber(number), mDescription(std::move(description)) {}

Error OverflowError() { return Error(6, L"オーバーフローしました。"); }
Error OutOfMemoryError() { return Error(7, L"メモリが不足しています。"); }
Error SubscriptError() { return Error(9, L"インデックスが有効範囲にありません。"); }
Error InternalError() { return Error(51, L"内部エラーです。"); }
Error FileNotFoundError() { return Error(53, L"ファイルが見つかりません。"); }
Error PathFileAccessError() { return Error(75, L"パス名が無効です。"); }
Error InvalidPictureError() { return Error(481, L"ピクチャが不正です。"); }
Error DllNotFoundError(const std::wstring& name) {
    return Error(53, L"ファイルが見つかりません: " + name);
}
Error EntryPointError(const std::wstring& name) {
    return Error(453, L"DLL エントリ ポイント " + name + L" が見つかりません。");
}

} // namespace forms
