"""Which art-kit model dresses each part of the heroine's figure (tools/art/models/heroine.py
makes them to fill the primitive each part was built from, so the part keeps its place, scale and
animation). Used by make_heroine.py and the model gallery."""

PART_MODELS = {
    "LegL": "hero_leg", "LegR": "hero_leg", "Body": "hero_dress", "ArmL": "hero_arm", "ArmR": "hero_arm",
    "Head": "hero_head", "EyeL": "hero_eye", "EyeR": "hero_eye", "Hair": "hero_hair",
    "Ponytail": "hero_ponytail", "Bangs": "hero_bangs", "WingL": "hero_wing_l", "WingR": "hero_wing_r",
}
MATERIAL = "KitCharacter"
# Where a wall or a ceiling hides her from the camera, her figure shows through in this flat colour.
OCCLUDED = "#7d9cff88"


def dress(obj):
    """Swaps the primitive mesh of every part under `obj` (a scene-object dict) for its model."""
    model = PART_MODELS.get(obj.get("name"))
    if model:
        for c in obj.get("components", []):
            if c.get("type") == "MeshRenderer":
                c["mesh"] = "models/" + model + ".glb"
                c["material"] = MATERIAL
                c["occludedColor"] = OCCLUDED
    for child in obj.get("children", []):
        dress(child)
    return obj
