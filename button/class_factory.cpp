// DllGetClassObject and DllCanUnloadNow: the factories of the button and its property page.
#include "button/command.h"
#include "button/page.h"
#include "button/registration.h"
#include "button/server_lifetime.h"

#include <QUuid>

#include <atomic>

namespace plinthex {

namespace {

// The count starts at 1, so whoever creates the factory already holds a reference and must give it
// up with Release. The destructor is private, which leaves Release as the way to end the object
// and keeps ServerObjectCreated and ServerObjectDestroyed paired.
class Factory final : public ClassFactory {
public:
    explicit Factory(bool page) : page_(page) { ServerObjectCreated(); }

    std::uint32_t AddRef() override { return ++refs_; }
    std::uint32_t Release() override
    {
        // The new count is kept in a local because refs_ no longer exists after delete this.
        const std::uint32_t left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }
    QWidget* CreateInstance(QWidget* parent) override
    {
        if (page_)
            return new Page(parent);
        return new command(parent);
    }
    std::int32_t LockServer(bool lock) override
    {
        if (lock)
            ServerLock();
        else
            ServerUnlock();
        return ResultOk;
    }

private:
    ~Factory() { ServerObjectDestroyed(); }
    bool page_;
    std::atomic<std::uint32_t> refs_{1};
};

// Comparing parsed ids rather than text makes the case of the hex digits irrelevant. Text that
// does not parse gives a null QUuid, which is refused first so that it can never equal another
// null id.
bool Same(const char* text, const char* id)
{
    const QUuid given = QUuid::fromString(QLatin1String(text));
    return !given.isNull() && given == QUuid::fromString(QLatin1String(id));
}

}  // namespace

}  // namespace plinthex

using namespace plinthex;

extern "C" std::int32_t DllGetClassObject(const char* classId, const char* interfaceId, void** object)
{
    if (!object)
        return ResultInvalidPointer;
    *object = nullptr;
    if (!classId || !interfaceId)
        return ResultInvalidPointer;
    const bool isCommand = Same(classId, CommandClassId);
    const bool isPage = Same(classId, PageClassId);
    if (!isCommand && !isPage)
        return ResultClassNotAvailable;
    // Tested after the class, so an unknown class is reported as such even when the interface is
    // unknown too.
    if (!Same(interfaceId, ClassFactoryInterfaceId) && !Same(interfaceId, UnknownInterfaceId))
        return ResultNoInterface;
    *object = static_cast<ClassFactory*>(new Factory(isPage));
    return ResultOk;
}

extern "C" std::int32_t DllCanUnloadNow(void)
{
    return ServerInUse() ? ResultFalse : ResultOk;
}
