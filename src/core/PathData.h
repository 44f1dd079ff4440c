#pragma once

#include "core/CombatFxType.h"
#include "core/DataType.h"
#include "core/KeptStatic.h"

#include <string>
#include <string_view>

namespace Kestrel {

// The resource path scheme: which folder of the resource folder each kind of asset lives in.
class PathData {
public:
    inline static const std::string PathResources = "Assets/Resources/";
    inline static const std::string FileMapDataTerrain = ".ter";
    inline static const std::string FileMapDataCollider = ".col";
    inline static const std::string FileMapEditNode = ".editNode";
    inline static const std::string FileMapEditTri = ".editTri";

    struct _UI {
        static std::string GetPath(std::string_view name) { return "UI/" + std::string(name); }
        static std::string GetSpritePath(std::string_view name) { return "UI/Sprite/" + std::string(name); }
    };
    struct _Audio {
        static std::string GetPath(std::string_view name) { return "Audio/" + std::string(name); }
    };
    struct _Data {
        static std::string Path(DataType type) { return "Data/" + std::string(Platform::EnumName(type)); }
        static std::string GetPath(std::string_view name) { return "Data/" + std::string(name); }
        static std::string GetPath(std::string_view name, DataType type) {
            return Path(type) + "/" + std::string(name);
        }
    };
    struct _Entity {
        static std::string GetPath(std::string_view name) { return "Entity/" + std::string(name); }
        static std::string GetSpawnPath(std::string_view name) { return "Entity/Spawn/" + std::string(name); }
    };
    struct _Attack {
        static std::string GetBulletPath(std::string_view name) { return "Bullet/" + std::string(name); }
        static std::string GetSkillPath(std::string_view name) { return "Skill/" + std::string(name); }
    };
    struct _FX {
        static std::string GetPath(std::string_view name) { return "FX/" + std::string(name); }
        static std::string GetPath(CombatFxType fx, std::string_view name) {
            return "FX/" + std::string(Platform::EnumName(fx)) + "/" + std::string(name);
        }
    };
    struct _ABData {
        static std::string OutModPath() { return DataFolder() + "/ModOut/"; }
        static std::string GetABPathOfEditor(std::string_view path) {
            return OutModPath() + std::string(path) + ".RW5Mod";
        }
    };

    // Host folders. The data folder is the resource folder; the game bundles no separate
    // streaming assets, so they are read from the resource folder too.
    static std::string DataFolder();
    // Where the game may write; a setting, "persistent" in the working directory until set.
    inline static RunState<std::string> PersistentFolder{"persistent"};

    static std::string GetdataPath(std::string_view path) { return DataFolder() + "/" + std::string(path); }
    static std::string GetStPath(std::string_view path) { return DataFolder() + "/" + std::string(path); }
    static std::string GetPerPath(std::string_view path) {
        return PersistentFolder + "/" + std::string(path);
    }
};

} // namespace Kestrel
