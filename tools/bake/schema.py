"""The columns of every table that ships a seed, and which columns name rows of other tables.

Seeds are arrays of dictionaries whose values are all strings: the game reads a missing or
non-string cell as "0", so every declared column is written out, the key only when the row has one.
"""

COLUMNS = {
    "mainstate": "idx name_admin value",
    "mainparam": "namespace var_name var_type value_text",
    "rec_type": "idx status_work name_admin dest_schema dest_rel dest_field",
    "langdef": "key priority_use status_work",
    "locale_data": "locale_key_idx langdef_key value_text status_work",
    "app_entity": "idx status_work namespace name_admin locale_key_idx",
    "quest_locale_key": "quest_idx status_work locale_key_idx locale_field",
    "event": "idx name_admin status_work",
    "gradation": "idx status_work rec_type_idx param1n param2n",
    "u_settlers": "idx t_arrival t_deal flag_guest flag_banished",
    "map_locks_state": "area_idx lock_state",
    "map_lock_cells": "area_idx grid_x grid_y",
    "resource": "idx status_work rec_type_idx name_admin priority_use locale_key_idx rate_crystal "
                "event_idx",
    "u_resource": "resource_idx am_resource am_extra production_state",
    "object": "idx status_work ind_move ind_remove rec_type_idx name_admin priority_use tile_x "
              "tile_y anchor_x anchor_y animation_anchor_x animation_anchor_y "
              "animation_fragment_am add_param max_grade object_idx locale_key_idx user_level "
              "user_level_resource class_num max_count event_idx",
    "object_ref": "object_idx grade_num object_ref_idx param1i param2i rec_type_idx status_work",
    "objectact": "idx object_idx act_num rec_type_idx",
    "objectact_resource": "objectact_idx resource_idx status_work am_resource flag_base "
                          "drop_chance am_resource_dest",
    "object_particles": "idx object_idx name_admin anchor_x anchor_y",
    "u_object": "idx object_idx tiled_x tiled_y grade_num deal_num action_time in_storage "
                "good_amount",
    "u_ship": "idx object_idx broken_flag expedition_id travel_time action_start_time",
    "inapp": "idx status_work name_img name_bundle am_buy_currency_hard am_buy_currency_soft "
             "am_bonus_currency_hard am_bonus_currency_soft ind_sticker action_rate "
             "action_rate_increase action_length price_real pay_currency priority_use "
             "priority_tab_main name_tab_work name_tab_main d_begin d_end repeat_period "
             "repeat_count user_level quest_rec_num",
    "bank_tab": "idx status_active name_admin d_begin d_end action_rate",
    "object_port": "object_idx min_deal_size max_deal_size finish_resource_xp "
                   "reputation_num_start reputation_up_chance ship_class_num t_reputation_down "
                   "t_travel rate_food",
    "dialog": "idx name_admin rec_type_idx status_work",
    "dialog_data": "dialog_idx personage_idx locale_key_idx info_text priority_use status_work",
    "personage": "idx name_admin priority_use locale_key_idx",
    "quest_object": "quest_idx object_idx grade_num rec_type_idx status_work",
    "qtask_object": "qtask_idx object_idx status_work act_num",
    "qtask": "idx status_work quest_idx rec_type_idx am_units am_units_target ind_required",
    "quest_resource": "quest_idx status_work rec_type_idx resource_idx am_resource",
    "quest": "idx status_work t_begin t_end user_level personage_idx rec_type_idx dialog_idx "
             "locale_key_idx rec_num event_idx",
}
COLUMNS = {t: c.split() for t, c in COLUMNS.items()}

# The tables in the order in which the game registers them; those with a seed are in COLUMNS.
REGISTRY = """mainstate config_datapackage config_dataobject mainparam rec_type langdef locale_data
app_entity quest_locale_key event gradation u_settlers map_locks_state map_lock_cells resource
u_resource object_drop object object_ref objectact objectact_resource object_particles u_object
u_ship inapp bank_tab object_port u_port u_world_map_spot u_expedition dialog dialog_data
personage quest_object qtask_object qtask quest_resource quest u_quest u_stat_support_confirm
u_stat_exchange u_stat_gen u_base_sysparam u_stat_offer asset_pack asset_base rate_global""".split()

KEYS = {t: "idx" for t in COLUMNS if "idx" in COLUMNS[t]}
KEYS["u_resource"] = "resource_idx"
KEYS["object_port"] = "object_idx"

# Cells of these columns hold names, which the bake turns into ids. "text" names are text keys
# ("namespace/name") of the localisation tables.
REFERENCES = {
    "rec_type_idx": "rec_type",
    "resource_idx": "resource",
    "object_idx": "object",
    "object_ref_idx": "object",
    "quest_idx": "quest",
    "qtask_idx": "qtask",
    "personage_idx": "personage",
    "dialog_idx": "dialog",
    "event_idx": "event",
    "locale_key_idx": "text",
    "objectact_idx": "objectact",
}

# Tables whose rows get ids from the ledger, named by this column (or by the row's "@name").
NAMED_BY = {"rec_type": "name_admin", "resource": "name_admin", "object": "name_admin",
            "personage": "name_admin", "dialog": "name_admin", "event": "name_admin",
            "quest": "@name", "qtask": "@name", "inapp": "name_bundle"}


def seed_path(table):
    return "configs/u_main.plist" if table == "mainstate" else f"configs/{table}.plist"
