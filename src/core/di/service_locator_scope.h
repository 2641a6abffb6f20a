#pragma once

namespace kiru {

class ServiceLocator;

// The container of the running root view: the app's `sl()`, unless a root
// view was given another one (tests fill a container of their own). Views and
// helpers that take services straight from the container ask this one.
ServiceLocator &appServices();

// Names the container of a root view for as long as it lives.
class AppServicesScope {
public:
    explicit AppServicesScope(ServiceLocator &locator);
    ~AppServicesScope();
    AppServicesScope(const AppServicesScope &) = delete;
    AppServicesScope &operator=(const AppServicesScope &) = delete;

private:
    ServiceLocator *m_previous;
};

} // namespace kiru
