"""An icon for each of the 47 achievements: a gold-rimmed medal on blue cloth with the symbol of
what the player did."""

import icons as G
import palette as P
import program
import svg
import ui as U

KEYS = {
    "raise_level": G.xp, "build_decorations": G.good, "remove_plants": G.cotton, "remove_trees": G.wood,
    "buildings": G.tools, "remove_stones": G.stone, "remove_chests": G.treasure_map, "settlers": G.member,
    "collect_gold": G.gold, "unlock_areas": G.compass, "move_buildings": G.board, "build_storage": G.beer,
    "add_to_storage": G.grain, "remove_buildings": G.iron, "loot_dwellings": G.member, "loot_productions": G.tools,
    "loot_fishers": G.fish, "loot_farms": G.grain, "buy_crystals": G.crystal, "explore_rune_cave": G.compass,
    "explore_ship_wreck": G.marine_helm, "explore_broken_tower": G.stone, "explore_poseidon": G.jewel,
    "explore_mage_tower": G.book, "login_count": G.good, "speedup_action": G.time, "online_time": G.time,
    "facebook_post": G.book, "facebook_screenshot": G.treasure_map, "explore_ports": G.compass, "spend_food": G.food,
    "complete_quests": G.book, "collect_good": G.good, "upgrade_port": G.marine_helm, "upgrade_castle": G.stone,
    "plant_decor": G.clover, "collect_food": G.food, "collect_wood": G.wood, "collect_boards": G.board,
    "collect_coal": G.coal, "collect_ore": G.ore, "complete_expedition": G.treasure_map,
    "military_expedition": G.sword, "speedup_expedition": G.time, "build_ships": G.marine_helm,
    "repair_ships": G.tools, "export_resources": G.cloth,
}


def main():
    out = program.out_dir()
    for key, fn in KEYS.items():
        doc = svg.Doc(56, 56)
        doc.add(svg.circle(28, 28, 27, U.gold_gradient(doc), P.GOLD_DARK, 1.4))
        doc.add(svg.circle(28, 28, 22, U.cloth_gradient(doc, P.CLOTH_BLUE, "ac"), P.GOLD_DARK, 1))
        doc.add(svg.group(fn(doc), transform="translate(12 12) scale(0.32)"))
        doc.save(out, f"achiev_icons/{key}")


if __name__ == "__main__":
    main()
