#pragma once
// Something that copies itself to and from the save record.
struct SaveData;

class ISavable {
public:
  virtual ~ISavable() = default;
  virtual void PopulateSaveData(SaveData& a_SaveData) = 0;
  virtual void LoadFromSaveData(const SaveData& a_SaveData) = 0;
};
