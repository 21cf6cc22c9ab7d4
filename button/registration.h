#pragma once
#include "button/plinthex_export.h"

#include <cstdint>

class QWidget;

namespace plinthex {

// Identity of the library as the component platform registers it.
inline constexpr char LibraryName[] = "Quorvel";
inline constexpr char CommandProgId[] = "Quorvel.command";
inline constexpr char PageProgId[] = "Quorvel.Page";
inline constexpr char CommandClassId[] = "{BC393A32-B1CB-4985-AA10-2D93B898C116}";
inline constexpr char PageClassId[] = "{0C4CE4C0-C90F-4274-A8E1-CCF1EA273288}";
inline constexpr char LibraryId[] = "{86323004-4C53-4AB6-81BF-6C05A16EC26F}";
inline constexpr char CommandInterfaceId[] = "{3F06C335-7085-4D2B-B42C-8504CA1E3866}";  // _command
inline constexpr char EventInterfaceId[] = "{E8B5DA74-3ACD-454C-864D-284733FB5DAC}";    // __command
inline constexpr char PageInterfaceId[] = "{AF0CCD40-B186-45C0-977C-5412727A96E0}";     // _Page
inline constexpr char UnknownInterfaceId[] = "{00000000-0000-0000-C000-000000000046}";
inline constexpr char ClassFactoryInterfaceId[] = "{00000001-0000-0000-C000-000000000046}";

// Result codes of the entry points, numbered as the component platform numbers them.
inline constexpr std::int32_t ResultOk = 0;
inline constexpr std::int32_t ResultFalse = 1;
inline constexpr std::int32_t ResultNoInterface = static_cast<std::int32_t>(0x80004002u);
inline constexpr std::int32_t ResultInvalidPointer = static_cast<std::int32_t>(0x80004003u);
inline constexpr std::int32_t ResultClassNotAvailable = static_cast<std::int32_t>(0x80040111u);
inline constexpr std::int32_t ResultRegisterClassFailed = static_cast<std::int32_t>(0x80040201u);

// The factory DllGetClassObject hands out. It holds a reference when handed out; Release drops it.
class ClassFactory {
public:
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;
    // Creates an instance of the class, a child of parent (a top-level window without one). Unlike the
    // entry points, it needs a running QApplication.
    virtual QWidget* CreateInstance(QWidget* parent) = 0;
    // Keeps the library loaded without an instance.
    virtual std::int32_t LockServer(bool lock) = 0;

protected:
    ~ClassFactory() = default;
};

}  // namespace plinthex

// Self-registration entry points, looked up by name (regsvr32, a host creating the class from its
// registration). They create no widget and need no QApplication.
extern "C" {
// Writes the classes' keys under HKEY_CLASSES_ROOT, naming this library file by its absolute path.
PLINTHEX_EXPORT std::int32_t DllRegisterServer(void);
// Removes those keys; keys already gone are no failure.
PLINTHEX_EXPORT std::int32_t DllUnregisterServer(void);
// classId and interfaceId as "{xxxxxxxx-...}" texts; on success *object is a plinthex::ClassFactory*.
PLINTHEX_EXPORT std::int32_t DllGetClassObject(const char* classId, const char* interfaceId, void** object);
// ResultOk when no instance, factory or lock is alive, else ResultFalse.
PLINTHEX_EXPORT std::int32_t DllCanUnloadNow(void);
}
