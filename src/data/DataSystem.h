#pragma once

#include "core/DataType.h"
#include "core/KeptStatic.h"
#include "core/Singleton.h"
#include "data/DataBase.h"
#include "data/DataHint.h"
#include "data/DataInfo.h"
#include "data/DataItem.h"
#include "data/DataPlot.h"
#include "platform/content/Resources.h"
#include "util/UnicodeText.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrel {

// Loads the item, description, plot and hint records at start-up, and serves them by id and, as
// a second key, by display name.
class DataSystem : public Singleton<DataSystem> {
public:
    template <class T> using DataMap = std::map<std::string, std::shared_ptr<T>, std::less<>>;

    // Empty until built by Init.
    std::optional<DataMap<Data::DataItem>> ItemDict;
    std::optional<DataMap<Data::DataInfo>> InfoDict;
    std::optional<DataMap<Data::DataPlot>> PlotDict;
    // The hint stages in the order they are tried (Order, then resource path).
    std::vector<std::shared_ptr<Data::DataHint>> HintList;

    void Init() override;
    // Builds the maps and the hint list from the resource folder as it is now (at Init, and again
    // when its records changed under a running game).
    void ReadRecords();

    // Nothing, without a log, when there is no data system, no map yet or a blank id;
    // a warning when the id is not there.
    static std::shared_ptr<Data::DataItem> GetItem(std::string_view id);
    static std::shared_ptr<Data::DataInfo> GetInfo(std::string_view id);
    static std::shared_ptr<Data::DataPlot> GetPlot(std::string_view id);
    // Empty without a data system.
    static const std::vector<std::shared_ptr<Data::DataHint>>& GetHints();
    // Every hint record under "Data/Hint", in the order stages are tried.
    static std::vector<std::shared_ptr<Data::DataHint>> ReadHints();

    // Builds `map` from every T under "Data/" + the name of `type`.
    template <class T> void InitData(std::optional<DataMap<T>>& map, DataType type) {
        map = BuildMap<T>(Platform::Resources::LoadAll<T>(PathFor(type)), &RefuseInLog);
    }

    // Empty for a missing record; the asset's own name when `ID` is blank; else `ID` trimmed.
    static std::string ResolveDataId(const Data::DataBase* data);
    // Adds (trimmed alias → record) unless the alias is blank or already a key.
    template <class T>
    static void AddDataAlias(DataMap<T>* map, std::string_view alias, std::shared_ptr<T> data);

    // Why a record was refused, with the record that already holds the key (duplicates only).
    using Refusal = std::function<void(const Data::DataBase& record, const std::string& id,
                                       const Data::DataBase* holder)>;
    // The map of `records` in order: the first record to claim a key keeps it.
    template <class T>
    static DataMap<T> BuildMap(const std::vector<std::shared_ptr<T>>& records, const Refusal& refuse);

    // Loads every item, description and plot record and reports, as content problems, the
    // records the data system would refuse. The number of problems.
    static int CheckRecords();
    // The map that Init builds for `type`, read from the resource folder as it is now, for checks
    // of what other content names; the records it refuses are CheckRecords' to report.
    template <class T> static DataMap<T> ReadMap(DataType type) {
        return BuildMap<T>(Platform::Resources::LoadAll<T>(PathFor(type)),
                           [](const Data::DataBase&, const std::string&, const Data::DataBase*) {});
    }
    // ReadMap's map, read once while the resource folder's assets are kept (Resources::Generation),
    // for checks that look up many ids.
    template <class T> static const DataMap<T>& KeptMap(DataType type) {
        static RunState<std::optional<std::pair<unsigned, DataMap<T>>>> kept;
        if (!kept || kept->first != Platform::Resources::Generation())
            kept.emplace(Platform::Resources::Generation(), ReadMap<T>(type));
        return kept->second;
    }
    // The problem of content that names a record of `type` by `id`, which no record answers to.
    static std::string UnknownIdProblem(DataType type, std::string_view id);

private:
    static std::string PathFor(DataType type);
    static void RefuseInLog(const Data::DataBase& record, const std::string& id,
                            const Data::DataBase* holder);
    template <class T>
    static std::shared_ptr<T> Find(const std::optional<DataMap<T>>& map, std::string_view id,
                                   std::string_view missing);
};

template <class T>
void DataSystem::AddDataAlias(DataMap<T>* map, std::string_view alias, std::shared_ptr<T> data) {
    if (!map || !data || UnicodeText::IsBlank(alias))
        return;
    map->try_emplace(UnicodeText::Trim(alias), std::move(data));
}

template <class T>
DataSystem::DataMap<T> DataSystem::BuildMap(const std::vector<std::shared_ptr<T>>& records,
                                            const Refusal& refuse) {
    DataMap<T> map;
    for (const std::shared_ptr<T>& record : records) {
        const std::string id = ResolveDataId(record.get());
        if (UnicodeText::IsBlank(id)) {
            refuse(*record, id, nullptr);
            continue;
        }
        if (auto held = map.find(id); held != map.end()) {
            refuse(*record, id, held->second.get());
            continue;
        }
        map.emplace(id, record);
        AddDataAlias(&map, record->Name, record);
    }
    return map;
}

} // namespace Kestrel
