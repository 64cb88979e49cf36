"""The files that the game asks for by name: fixed ones, and those that follow from the content
(an object's pictures by its kind, a resource's icons, a character's portraits, a port's view).

Names may be written with alternatives in braces: "quest/{circle,arrow}.png".
"""

import re

FIXED_PICTURES = """
loader/background.jpg loader/logo_en.png loader/progress_bg.png loader/progress_bar.png
loader/progress_shine.png weather/light.png weather/clouds_{01,02,03}.png
locationMap/tileSet.png locationMap/rocks.png locationMap/staticBackgroundParallaxLayer.png
locationMap/movedParallaxLayer1.png locationMap/movedParallaxLayer{2,3}_{0,1}.png
worldMap/world_map_bkg.jpg worldMap/world_map.png
worldMap/ports/{event,main,port_icon,icon_event,pirates,navy_fleet}.png
worldMap/ports/ribbon_0{1,2,3,4,5}.png
interface/hud/{badge,btn_arrow,btn_arrow_active,btn_extra_menu}.png
interface/{bg_ship,bg_timer,clock_dark}.png
interface/window/{plate_deal,plate_upgrade,plate_red,paper_frame,picture_frame,picture_frame_2}.png
interface/window/{picture_frame_bg,fill_trade_ship_bg,dotted_line_box,red_frame,ico-upgrade}.png
interface/window/window_upgrade_progress{,_bkg,_blick}.png
interface/window/{foliage_corner,foliage_top,foliage_bottom,bottom_decor,side_decor}.png
interface/window/{red_ribbon_corner,scroll_arrow,arrow_up,arrow_down,btnClose,btnClose-active}.png
interface/window/{btn_window_close,btn_window_close_active,foto_screen,line-for-hinges}.png
interface/window/{game_service_achiement,game_service_leaderboard,object_icon_port}.png
interface/window/name_panel_center.png interface/window/castle/arrow_up.png
interface/window/expedition/{sea.jpg,sailor.png,rounded_rect.png}
interface/window/bank/{ribbon_action,item_plate,red_line,plate_x3,x3_label_en}.png
interface/window/bank/items/{gems,gold}_0{1,2,3,4,5,6}.png
interface/window/revenue/{bg_top,bg_bottom,plate,ribbon,shine,arrow_left,tubes,rounded_rect}.png
interface/window/revenue/{picture_01,picture_02,picture_03,end_of_battle}.jpg
interface/window/shop/{tab_btn_inactive,tab_btn_active,bar,plus,plus_active}.png
interface/window/shop/tab_icon_0{1,2,3,4,5}.png interface/window/shop/side_decor_0{1,2}.png
interface/window/options/{fb_icon,twitter_icon,gplus_icon,checkbox,check}.png
interface/slider/{slider_knob,block,gutter,rope}.png
interface/window/leaderboards/{top_1_icon,top_2_icon,top_3_icon,avatar,avatar_mask}.png
interface/window/leaderboards/{wheel_icon,loading-circle,rating_friends_icon}.png
interface/window/leaderboards/world_rating_icon.png window/leaderboards/question_mark_icon.png
interface/patterns/pattern_{blue,dark_blue,red,dark_red}.png
interface/button/{btn_opacity,btn_ok,btn_ok_active,btn_cancel,btn_cancel_active}.png
interface/{shine_numb,play_spr,bg_pers_name,name_frame_pattern,shadow_frame,bg_map_state}.png
interface/settler_deal/{icon_check,icon_cross,cloud,background,settler,arrow}.png
interface/icons/{floating_icon_bg,floating_icon_bg_invalid,bg_sdelka_round,timer_plate}.png
interface/icons/{timer_plate_fill,build_icon,icon_shovel,gear_icon,bg_res_fill}.png
quest/{check,circle,circle_no_border,event_circle,bg_quest,bg_quest_round,bg_quest_arrow}.png
quest/arrow.png bg_extra_item_plate.png
interface/window/fragments/{default,gold}_{bottom_corner,top_corner}.png
interface/window/fragments/{default,gold}_{top,bottom,left,right}_fragment.png
interface/dialog/{paper,bubble}_{lb,lt,rb,rt}_corner.png
interface/dialog/{paper,bubble}_{th,bh,lv,rv}_fragment.png
interface/dialog/{bubble_tail,btn_close_normal,btn_close_normal_active}.png
interface/window/header/{base_small,base_big,line,side,corner}.png
interface/window/red_ribbon_header.png
interface/window/expedition/{big_blue_ribbon,check,relations_frame}.png
interface/button/btn_{green,red,yellow,blue}_{small,big}{,_active}.png
interface/button/btn_light_green_big{,_active}.png
interface/hud/{bg_extra_item,bg_extra_item_base,bg_extra_item_plate,bg_item_mid}.png
interface/hud/{bg_item_mid_base,bg_items_base,bg_list_item,bg_res_icon,blue_ribbon}.png
interface/hud/big_progress_bar{,_blick}.png interface/hud/sale_x3.png
interface/hud/btn_{achievements,actions,bag,city,collect,exp_list,extra_menu,free_gold}{,_active}.png
interface/hud/btn_{game_center_android,hide_interface,hide_objects,move,options,pack}{,_active}.png
interface/hud/btn_{purchase,reset_extra_menu,scale100,scale200,scale50,screenshot}{,_active}.png
interface/hud/btn_{sell,shop,storage,world_map}{,_active}.png
interface/hud/{collect_ui_bottom_left,free_ui_bottom_left,good_progress_bar_overlay}.png
interface/hud/icon_{crystal,gold,good,level,members,vt,vt_active}.png
interface/hud/{items_gap_filler,progress_bar,progress_bar_bg,progress_bar_blick}.png
interface/hud/ui_{bottom_left,left,right,top,top_left,top_right}.png
ships/{admiral,pirates,cargo_0,cargo_1}.png battle/{aim,bullet}.png
water/color_map.png water/normal_map.jpg
movie/{pirate_black,pirate_black_destroyed,red_sails,red_sails_destroyed,bullet}.png
object/pier_guildhal_{1,2}.png
ellipse-green.png scaffold_01.png scaffold_02.png
num_{0,1,2,3,4,5,6,7,8,9}.png pirates.png navy_fleet.png
achiev-{bg,shine,medal,icon-bg,blik}.png particles/{spark,star,smoke,z}.png
achiev_{icon_frame,line,medal_slot,medal}.png big_progress_bar{,_bg,_blick}.png
"""

FIXED_SHEETS = """
object/object_0 interface/num interface/resources_grades interface/achievements
interface/achiev-take ships/ships movie/{cannon_smoke,explosion,fire,flinders}
"""

SOUNDS = """button_press window_open window_close tip_show tip_hide tab_select screenshot drop_gold
drop_gems drop worldmap_open run_expedition claps ambient_forest ambient_port settler_hack
settler_rake settler_sap settler_build jingle_level_new jingle_quest_new jingle_quest_completed
jingle_bonus jingle_revenue cannon_fire cannonball_hit cannonball_miss open_shop open_archer
open_barracks open_binder open_brewery open_carpenter open_castle open_coalmine
open_cotton_plant open_farm open_fisher open_jeweler open_lumberjack open_marble_plant
open_mortar open_oremine open_port open_sawmill open_stonemason open_striker open_swordsman
open_tailor open_trooper""".split()

OTHER_FILES = """
fonts/Candara-Bold.ttf sounds/main_theme.mp3 locationMap/map.tmx
shaders/ObjectShadow.vsh shaders/ObjectShadow.fsh shaders/PositionTextureColor.vert
shaders/mask.frag particles/{drop_circle,drop_stars,build_smoke,zzz,mark}.plist
configs/waterConfig.plist configs/rocksConfig.plist configs/map_lock_cells.plist
configs/worldmap_layout.plist configs/object_animations.plist configs/push_local_config_en.plist
"""

# Pictures of each kind: "{n}" is the admin name, "{g}" each grade from 0 (or 1) to the top.
KIND_PICTURES = {
    "Port": ["{n}_{g0}"], "StaticBuilds": ["{n}_{g1}"], "DwellingBuilds": ["{n}_0", "{n}_1",
    "{n}_2"], "Road": ["{n}_2"] + ["{n}_%s_2" % p for p in "11 101 110 111 1001 1010 1011 1100 "
                                                         "1101 1110 1111".split()],
    "DecorationBuilds": ["{n}_2"], "Lantern": ["{n}_2"], "Bench": ["{n}_2"],
    "StorageBuilds": ["{n}_0", "{n}_1", "{n}_2"], "Plant": ["{n}_2"], "Garbage": ["{n}_2"],
    "ProductionBuilds": ["{n}_0", "{n}_1", "{n}_2"], "object_tribune": ["{n}_0", "{n}_1"],
    "object_trade_guild": ["{n}_0", "{n}_1", "{n}_2"], "MilitaryBuilds": ["{n}_0", "{n}_1",
    "{n}_2"], "MilitaryStorage": ["{n}_0", "{n}_1", "{n}_2"], "Tree": ["{n}_2"],
    "BigTree": ["{n}_2"], "Stump": ["{n}_2"], "BigStump": ["{n}_2"], "BigStone": ["{n}_2"],
    "Mango": ["{n}_1_2", "{n}_2_2", "{n}_3_2", "{n}_4_2"],
    "Fence": ["{n}_2", "{n}_left_2", "{n}_right_2"],
    "StoneFence": ["stone_fence_2", "stone_fence_2_2", "{n}_left_2", "{n}_right_2"],
    "RopeFence": ["{n}_2", "{n}_left_2", "{n}_right_2"], "local_anomaly": ["{n}_2"],
    "new_year_tree": ["{n}_1", "{n}_2", "{n}_3"],
}
KIND_PICTURES["StoneRoad"] = KIND_PICTURES["Road"]
# Kinds that go by two names draw the same pictures.
for alias, kind in (("object_residential", "DwellingBuilds"), ("new_year_decor", "DecorationBuilds"),
                    ("object_production", "ProductionBuilds")):
    KIND_PICTURES[alias] = KIND_PICTURES[kind]


def expand(text):
    out = []
    for word in text.split():
        m = re.search(r"\{([^{}]*)\}", word)
        if not m:
            out.append(word)
            continue
        for alt in m.group(1).split(","):
            out += expand(word[: m.start()] + alt + word[m.end():])
    return out


def object_pictures(obj):
    """The frame names of an object's pictures on the island, by its kind (each may also be
    drawn as the file "object/" + frame)."""
    for pattern in KIND_PICTURES.get(obj.kind, []):
        grades = [str(g) for g in range(obj.grades + 1)]
        if "{g0}" in pattern:
            names = [pattern.replace("{g0}", g) for g in grades]
        elif "{g1}" in pattern:
            names = [pattern.replace("{g1}", g) for g in grades[1:]]
        else:
            names = [pattern]
        for n in names:
            yield n.replace("{n}", obj.name) + ".png"


def pictures(m):
    """(alternative names, where) for every picture the game will ask for."""
    for name in expand(FIXED_PICTURES):
        yield [name], "the game"
    for name, obj in sorted(m.objects.items()):
        for frame in object_pictures(obj):
            yield [frame, "object/" + frame], obj.where
        if obj.kind == "local_anomaly" and name == "poseidon":
            for g in ("0", "1"):
                yield ["poseidon_%s_2.png" % g, "object/poseidon_%s_2.png" % g], obj.where
        if obj.kind == "Ships":
            yield [name + ".png"], obj.where
            yield ["ships/%s_1.png" % name], obj.where
            yield ["ships/%s_0.png" % name], obj.where
            yield ["worldMap/ships/%s.png" % name], obj.where
        if obj.kind in ("external_port", "external_event_port"):
            yield ["worldMap/ports/images/%s.jpg" % name], obj.where
        w, h = obj.size
        if obj.kind not in ("Ships", "external_port", "external_event_port", "enemy_spot",
                            "territory", "resource", "object_settler", "object_trade_ship"):
            if obj.kind == "StaticBuilds":
                w, h = 10, 10
            yield ["%dx%d.png" % (w, h)], obj.where
        if obj.kind == "StaticBuilds":
            for g in range(1, obj.grades + 1):
                yield ["interface/window/castle/castle_icon_%d.png" % g], obj.where
    for r in m.content.rows["resource"]:
        name = r.get("name_admin")
        yield ["resources/icons/%s.png" % name], r.where
        yield ["resources/images/%s.png" % name], r.where
        if r.get("rec_type_idx") == "military_resource":
            yield ["resources/military/%s.png" % name], r.where
    for r in m.content.rows["personage"]:
        name = r.get("name_admin")
        yield ["personages/%s.png" % name], r.where
        yield ["quest/pers_%s.png" % name], r.where
        yield ["quest/event_pers_%s.png" % name], r.where
    for key in m.achievements:
        yield ["achiev_icons/%s.png" % key], "the game"
    for r in m.content.rows.get("inapp", []):
        if r.get("name_img"):
            yield ["interface/window/bank/items/%s.png" % r["name_img"]], r.where


def sheets(m):
    for name in expand(FIXED_SHEETS):
        yield name, "the game"
    for r in m.animations:
        yield r.get("name_file"), r.where


def animation_frames(m):
    for r in m.animations:
        yield r.get("name_file"), r.get("prefix_name") + "_00000.png", r.where


def files():
    return expand(OTHER_FILES) + ["sounds/%s.ogg" % s for s in SOUNDS]
