#pragma once

#include <memory>

#include "core/di/service_locator_scope.h"
#include "support/fake_web_service.h"
#include "support/test_container.h"

namespace kiru::test {

// The fake web service with a container on it, named as the app's services
// for as long as it lives: the lookups the fields take from the container
// reach the fake.
struct LookupServices {
    FakeWebService service;
    TestContainer container{service.url()};
    AppServicesScope scope{container.locator};
};

} // namespace kiru::test
