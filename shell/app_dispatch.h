// The main command dispatcher: every command of menu 103, accelerator 109 and the three
// main toolbars becomes the opening, activating or closing of an editor (through the
// hooks of app_hooks.h), the sprite tool's start or search, the .16i viewer, the about
// and environment dialogs, the exit question or the executable builder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"
#include "shell/app_hooks.h"

// Commands of the main menu.
constexpr int kCmdFieldEditor = 40021, kCmdMapEditor = 40018, kCmdObjectEditor = 65535, kCmdCharEditor = 40017,
              kCmdMotionEditor = 40128, kCmdScriptEditor = 40093, kCmdScriptRun = 40107, kCmdEventScript = 40160,
              kCmdTalkBox = 40069, kCmdTalkContent = 40157, kCmdTalkTable = 40092, kCmdMainMenuEditor = 40081,
              kCmdGameMenuEditor = 40083, kCmdSoundReg = 40109, kCmdAbilityReg = 40110, kCmdSpriteReg = 40115,
              kCmdMagicReg = 40111, kCmdMagicSprite = 40124, kCmdSkillReg = 40112, kCmdSkillSprite = 40125,
              kCmdBattleReg = 40113, kCmdBattleBack = 40205, kCmdFaceReg = 40116, kCmdActionKeys = 40117,
              kCmdFontReg = 40119, kCmdBaseItems = 40118, kCmdMaxValues = 40121, kCmdWeaponKinds = 40122,
              kCmdJobs = 40123, kCmdHelpFiles = 40108, kCmdSpriteTool = 40089, kCmdSelectedSprite = 1,
              kCmdItemImage = 40004, kCmdMenuBoardSprite = 40084, kCmdBlackSprite = 40091, kCmdGameEnv = 40061,
              kCmdBmpTo16i = 40079, kCmdView16i = 40080, kCmdGroupItems = 40090, kCmdAbout = 40020,
              kCmdEditorEnv = 40114, kCmdExit = 40007, kCmdBuildExecutable = 40207, kCmdToolbar1 = 40173,
              kCmdToolbar2 = 40174, kCmdToolbar3 = 40191;
// Toolbar commands that are not also menu commands.
constexpr int kBtnField = 40161, kBtnMapSource = 40162, kBtnObject = 40163, kBtnChar = 40164, kBtnMotion = 40165,
              kBtnScript = 40166, kBtnScriptRun = 40167, kBtnEventScript = 40168, kBtnTalkBox = 40169,
              kBtnTalkContent = 40170, kBtnTalkTable = 40171, kBtnGameMenu = 40172, kBtnSound = 40175,
              kBtnAbility = 40176, kBtnSpriteReg = 40177, kBtnMagic = 40178, kBtnMagicSprite = 40179,
              kBtnSkill = 40180, kBtnSkillSprite = 40181, kBtnBattle = 40182, kBtnBattleBack = 40206,
              kBtnFace = 40183, kBtnActionKeys = 40184, kBtnFont = 40185, kBtnBaseItems = 40186,
              kBtnMaxValues = 40187, kBtnWeaponKinds = 40188, kBtnJobs = 40189, kBtnHelpFiles = 40190,
              kBtnSpriteTool = 40192, kBtnSelectedSprite = 40193, kBtnItemImage = 40194, kBtnGameEnv = 40195,
              kBtnBmpTo16i = 40196, kBtnView16i = 40197, kBtnGroupItems = 40198, kBtnAbout = 40199,
              kBtnEditorEnv = 40200, kBtnExit = 40201;

// The dispatcher: only the low 16 bits of wp (the command) count; unknown commands do
// nothing.
void app_dispatch_command(pf::Hwnd main, pf::Wparam wp, pf::Lparam lp);
// Command 65535: activates the object editor's image window when it is open (no beep),
// else sets its flag and opens it.
void app_open_object_editor();
// The window an editor reports through its hook, 0 when closed, not registered or gone.
pf::Hwnd app_editor_window(AppEditor editor);
// The sprite tool's argument vector: the program name and the five numbers (the launch
// guard and the face sizes), CP949.
std::vector<std::string> app_sprite_tool_argv();
