#include "data/GameSettings.h"

#include "data/ESaveSystem.h"
#include "platform/content/RecordJson.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/WholeFile.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace Kestrel {
namespace {

// A settings file is a few lines; anything much larger is not one.
constexpr std::size_t maxFileBytes = 64 * 1024;

GameSettings::Values Normalized(GameSettings::Values values) {
    const float volume = std::isfinite(values.volume) ? values.volume : 1.0f;
    values.volume = std::round(std::clamp(volume, 0.0f, 1.0f) * 10) / 10;
    return values;
}

} // namespace

std::filesystem::path GameSettings::FilePath() {
    return ESaveSystem::SaveFolder / FileName;
}

void GameSettings::Set(const Values& values) {
    values_ = Normalized(values);
    std::error_code error;
    std::filesystem::create_directories(ESaveSystem::SaveFolder, error);
    if (const Platform::Result<> written =
            Platform::WholeFile::Write(FilePath(), Platform::RecordJson::Write(values_));
        !written)
        Platform::Log::Warning("设置没有写入 " + FilePath().string() + "：" + written.error());
    Changed.Raise();
}

void GameSettings::Load() {
    values_ = Values();
    std::error_code error;
    if (std::filesystem::exists(FilePath(), error)) {
        const Platform::Result<std::string> text = Platform::WholeFile::Read(FilePath(), maxFileBytes);
        Platform::Result<Values> read = Platform::Failure{text ? std::string() : text.error()};
        if (text)
            read = Platform::RecordJson::Read<Values>(*text);
        if (read)
            values_ = Normalized(*read);
        else
            Platform::Log::Warning("设置文件读不出来，改用默认设置：" + FilePath().string() + "：" +
                                   read.error());
    }
    Changed.Raise();
}

float GameSettings::MasterVolume() {
    return values_.muted ? 0.0f : values_.volume;
}

float GameSettings::TypeIntervalFactor() {
    switch (values_.textSpeed) {
    case TextSpeed::Slow:
        return 1.6f;
    case TextSpeed::Normal:
        return 1.0f;
    case TextSpeed::Fast:
        return 0.45f;
    case TextSpeed::Instant:
        return 0.0f;
    }
    return 1.0f;
}

float GameSettings::TextScale() {
    return values_.textSize == TextSize::Large ? 1.25f : 1.0f;
}

} // namespace Kestrel
