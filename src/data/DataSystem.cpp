#include "data/DataSystem.h"

#include "core/LC.h"
#include "core/PathData.h"
#include "platform/content/ContentIssues.h"
#include "platform/runtime/Log.h"

#include <algorithm>

namespace Kestrel {

void DataSystem::Init() {
    Singleton::Init();
    ReadRecords();
}

void DataSystem::ReadRecords() {
    InitData(ItemDict, DataType::Item);
    InitData(InfoDict, DataType::Info);
    InitData(PlotDict, DataType::Plot);
    HintList = ReadHints();
}

std::vector<std::shared_ptr<Data::DataHint>> DataSystem::ReadHints() {
    auto hints = Platform::Resources::LoadAll<Data::DataHint>(PathFor(DataType::Hint));
    std::stable_sort(hints.begin(), hints.end(), [](const auto& a, const auto& b) {
        return a->Order != b->Order ? a->Order < b->Order : a->AssetPath() < b->AssetPath();
    });
    return hints;
}

std::string DataSystem::PathFor(DataType type) {
    return PathData::_Data::Path(type);
}

template <class T>
std::shared_ptr<T> DataSystem::Find(const std::optional<DataMap<T>>& map, std::string_view id,
                                    std::string_view missing) {
    if (!map || UnicodeText::IsBlank(id))
        return nullptr;
    if (auto it = map->find(id); it != map->end())
        return it->second;
    Platform::Log::Warning(std::string(missing) + std::string(id));
    return nullptr;
}

std::shared_ptr<Data::DataItem> DataSystem::GetItem(std::string_view id) {
    DataSystem* self = Instance();
    return self ? Find(self->ItemDict, id, "未找到道具数据：") : nullptr;
}

std::shared_ptr<Data::DataInfo> DataSystem::GetInfo(std::string_view id) {
    DataSystem* self = Instance();
    return self ? Find(self->InfoDict, id, "未找到描述数据：") : nullptr;
}

std::shared_ptr<Data::DataPlot> DataSystem::GetPlot(std::string_view id) {
    DataSystem* self = Instance();
    return self ? Find(self->PlotDict, id, "未找到剧情数据：") : nullptr;
}

const std::vector<std::shared_ptr<Data::DataHint>>& DataSystem::GetHints() {
    static const std::vector<std::shared_ptr<Data::DataHint>> none;
    const DataSystem* self = Instance();
    return self ? self->HintList : none;
}

std::string DataSystem::ResolveDataId(const Data::DataBase* data) {
    if (!data)
        return {};
    if (UnicodeText::IsBlank(data->ID))
        return data->AssetName();
    return UnicodeText::Trim(data->ID);
}

void DataSystem::RefuseInLog(const Data::DataBase& record, const std::string& id,
                             const Data::DataBase* holder) {
    if (holder)
        LC::Error("有重复精灵文件=" + id);
    else
        LC::Error("数据ID为空=" + record.AssetName());
}

std::string DataSystem::UnknownIdProblem(DataType type, std::string_view id) {
    const std::string kind(Platform::EnumName(type));
    return "no Data" + kind + " of " + PathFor(type) + " answers to \"" + std::string(id) +
           "\" (by its id or display name)";
}

int DataSystem::CheckRecords() {
    int problems = 0;
    const Refusal report = [&](const Data::DataBase& record, const std::string& id,
                               const Data::DataBase* holder) {
        ++problems;
        std::string message =
            holder
                ? "duplicate id \"" + id + "\": " + holder->AssetPath() +
                      " already answers to it (by its id or display name); the data system refuses this "
                      "record"
                : "blank id: \"ID\" and the asset's name are both blank; the data system refuses this record";
        Platform::ContentIssues::Report(
            Platform::ContentIssue{record.AssetPath() + ".json", "/ID", std::move(message)});
    };
    BuildMap(Platform::Resources::LoadAll<Data::DataItem>(PathFor(DataType::Item)), report);
    BuildMap(Platform::Resources::LoadAll<Data::DataInfo>(PathFor(DataType::Info)), report);
    BuildMap(Platform::Resources::LoadAll<Data::DataPlot>(PathFor(DataType::Plot)), report);
    return problems;
}

} // namespace Kestrel
