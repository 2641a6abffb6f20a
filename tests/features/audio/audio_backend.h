/*
 * Wires the audio repository to a fake web service through the real API client and data source, so
 * tests exercise requests and parsing together.
 */
#pragma once

#include <memory>

#include "core/network/api_client.h"
#include "features/audio/data/datasources/audio_remote_data_source.h"
#include "features/audio/data/repositories/audio_repository_impl.h"
#include "support/fake_web_service.h"
#include "support/in_memory_secure_store.h"

namespace kiru::test {

inline const QString kAudioApi = QStringLiteral("/api/audio-api.php");
inline const QString kAudioStreamApi = QStringLiteral("/api/audio-stream-url.php");

// The audio data layer on a fake web service.
struct AudioBackend {
    AudioBackend()
        : store(std::make_shared<InMemorySecureStore>()), api(std::make_shared<ApiClient>(service.url(), store)),
          source(std::make_shared<AudioRemoteDataSourceImpl>(api)),
          repository(std::make_shared<AudioRepositoryImpl>(source))
    {
    }

    // Members are built in declaration order and destroyed in reverse. The service comes first
    // because the client needs its url(), and each later member takes the one it depends on.
    FakeWebService service;
    std::shared_ptr<InMemorySecureStore> store;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<AudioRemoteDataSourceImpl> source;
    std::shared_ptr<AudioRepositoryImpl> repository;
};

} // namespace kiru::test
