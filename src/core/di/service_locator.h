#pragma once

#include <QtGlobal>
#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace kiru {

// The one dependency container. A type is registered once with its lifetime:
// - lazy single instance: created at the first request, then always the same;
// - factory: a new instance at every request, owned by the requester;
// - factory with two parameters: like a factory, the request passes them.
// Creating functions request their own arguments from the locator, so the
// order of registration does not matter.
class ServiceLocator {
public:
    static ServiceLocator &instance();

    template <typename T> void registerLazySingleton(std::function<std::shared_ptr<T>()> create)
    {
        Entry &entry = add<T>(Lifetime::LazySingleton);
        entry.create = [create = std::move(create)]() -> std::shared_ptr<void> { return create(); };
    }

    template <typename T> void registerFactory(std::function<std::shared_ptr<T>()> create)
    {
        Entry &entry = add<T>(Lifetime::Factory);
        entry.create = [create = std::move(create)]() -> std::shared_ptr<void> { return create(); };
    }

    template <typename T, typename P1, typename P2>
    void registerFactoryParam(std::function<std::shared_ptr<T>(P1, P2)> create)
    {
        Entry &entry = add<T>(Lifetime::FactoryWithParams);
        entry.createWithParams = std::move(create);
    }

    template <typename T> std::shared_ptr<T> get()
    {
        Entry &entry = find<T>();
        if (entry.lifetime == Lifetime::FactoryWithParams)
            throw std::logic_error(std::string("needs parameters: ") + typeid(T).name());
        if (entry.lifetime == Lifetime::Factory)
            return std::static_pointer_cast<T>(entry.create());
        if (!entry.instance)
            entry.instance = entry.create();
        return std::static_pointer_cast<T>(entry.instance);
    }

    template <typename T, typename P1, typename P2> std::shared_ptr<T> get(P1 first, P2 second)
    {
        Entry &entry = find<T>();
        const auto *create = std::any_cast<std::function<std::shared_ptr<T>(P1, P2)>>(&entry.createWithParams);
        if (!create)
            throw std::logic_error(std::string("wrong parameters for ") + typeid(T).name());
        return (*create)(std::move(first), std::move(second));
    }

    template <typename T> bool isRegistered() const { return m_entries.count(std::type_index(typeid(T))) != 0; }

    // Whether a lazy single instance exists yet (for tests of start-up).
    template <typename T> bool isCreated() const
    {
        const auto it = m_entries.find(std::type_index(typeid(T)));
        return it != m_entries.end() && it->second.instance != nullptr;
    }

    int registrationCount() const { return static_cast<int>(m_entries.size()); }

    // Drops every registration and instance. For tests only.
    void reset() { m_entries.clear(); }

private:
    enum class Lifetime { LazySingleton, Factory, FactoryWithParams };

    struct Entry {
        Lifetime lifetime = Lifetime::LazySingleton;
        std::function<std::shared_ptr<void>()> create;
        std::any createWithParams;
        std::shared_ptr<void> instance;
    };

    template <typename T> Entry &add(Lifetime lifetime)
    {
        const auto [it, inserted] = m_entries.try_emplace(std::type_index(typeid(T)));
        if (!inserted)
            throw std::logic_error(std::string("registered twice: ") + typeid(T).name());
        it->second.lifetime = lifetime;
        return it->second;
    }

    template <typename T> Entry &find()
    {
        const auto it = m_entries.find(std::type_index(typeid(T)));
        if (it == m_entries.end())
            throw std::logic_error(std::string("not registered: ") + typeid(T).name());
        return it->second;
    }

    std::unordered_map<std::type_index, Entry> m_entries;
};

// The app's container.
inline ServiceLocator &sl()
{
    return ServiceLocator::instance();
}

} // namespace kiru
