"""The story pictures and the story videos, rendered from the art kit's own models.

    blender -b --factory-startup --python tools/art/story.py -- [intro] [world1end] [stages] [title] [preview]

  intro      the opening story's four panels: content/ui/Story_Intro_1.png .. _4.png (1280x720)
  world1end  world 1's ending, content/video/Story_World1End.ogv (8 s, 24 fps, 854x480, Theora in
             Ogg, no sound) and its level-select picture content/ui/LevelSelect_StageStoryWorld1End.png
  preview    quick, grainy renders at half size into build/storyart-preview/ instead
  stills     with world1end: eight frames as PNGs instead of the video, to check the timing
  picture    with world1end: only its level-select picture
  stages     the level select's pictures of world 1's stages, content/ui/LevelSelect_Stage1-1.png ..
             1-4, 1-B, 1-S, and of the opening story, LevelSelect_StageStory.png (480x280, as the
             ending's picture); stage1-3, stageStory ... render only those
  title      the front end's backdrops at 1600x900: the title's content/ui/TitleBackground.png
             (the heroine on world 1's meadow) and world 1's level-select background
             content/ui/LevelSelect_World1.png; titlescreen or titleworld1 renders only one

Every model in the pictures comes from the kit's builders (tools/art/models/*.py): each is baked
and exported as the game exports it, then read back, so the story shows the very heroine, trees,
stars and boss the stages show. The heroine is put together from her prefab's figure
(content/prefabs/Heroine.json: same parts, places and scales), then posed by turning her arms, legs
and head about their joints.

Renderer: Eevee. It runs in background mode here (on the software GL, after a few harmless EGL
complaints) and gives soft sun shadows, ambient occlusion and bloom, which the stars' glow needs:
about 40 s a 1280x720 panel at 64 samples and 4 s a video frame at 16, on eight threads. Cycles
runs too, but this Blender is built without OpenImageDenoise, and without it the sample counts an
eight-second video can afford leave it grainy; Workbench runs but has no bloom and no real lights.
The view transform is "Standard", not Filmic, so the kit's palette keeps the saturation it has in
the game. Distance haze, like the game's fog, is laid on in the compositor from the mist pass.
Renders are not bit-for-bit repeatable, so a re-render shows as changed files even when nothing
moved.
"""
import json
import math
import os
import shutil
import sys
import tempfile

import bpy
import numpy
from mathutils import Euler, Matrix, Vector

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "models"))

import kit  # noqa: E402
import boss  # noqa: E402
import backdrop  # noqa: E402
import heroine  # noqa: E402
import pickups  # noqa: E402
import scenery  # noqa: E402

ARGS = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
PREVIEW = "preview" in ARGS
OUT_UI = os.path.join(ROOT, "build", "storyart-preview") if PREVIEW else os.path.join(ROOT, "content", "ui")
OUT_VIDEO = os.path.join(ROOT, "build", "storyart-preview") if PREVIEW else os.path.join(ROOT, "content", "video")
HEROINE_PREFAB = os.path.join(ROOT, "content", "prefabs", "Heroine.json")


def hexcol(h, alpha=1.0):
    """An sRGB hex colour as the linear RGBA Blender's nodes take."""
    h = h.lstrip("#")
    srgb = [int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]
    lin = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in srgb]
    return (*lin, alpha)


# ------------------------------------------------------------------------------------ the kit's models

class Library:
    """Meshes made by the kit's builders, each baked once and shared by every copy placed."""

    def __init__(self):
        self.meshes = {}
        self.tmp = tempfile.mkdtemp(prefix="storyart-")

    def mesh(self, name):
        """The mesh of model `name`: one of the kit's, or a story prop that `model` registered."""
        if name in self.meshes:
            return self.meshes[name]
        model, options = CATALOGUE[name](name)
        os.makedirs(self.tmp, exist_ok=True)
        path = os.path.join(self.tmp, name + ".glb")
        model.bake_and_export(path, **options)
        before = set(bpy.data.objects)
        bpy.ops.import_scene.gltf(filepath=path)
        made = [o for o in bpy.data.objects if o not in before]
        mesh = made[0].data
        mesh.name = name
        for o in made:
            bpy.data.objects.remove(o)
        self.meshes[name] = mesh
        return mesh

    def place(self, name, at=(0, 0, 0), rot=(0, 0, 0), scale=1.0, parent=None, material=None, tint=None):
        """A copy of model `name`; `material` replaces the kit's for this copy, `tint` multiplies
        its colours."""
        mesh = self.mesh(name)
        obj = bpy.data.objects.new(name, mesh)
        bpy.context.scene.collection.objects.link(obj)
        obj.parent = parent
        obj.location = at
        obj.rotation_euler = Euler([math.radians(a) for a in rot])
        obj.scale = (scale,) * 3 if isinstance(scale, (int, float)) else scale
        if not mesh.materials:
            mesh.materials.append(MATERIALS.kit())
        if material is not None:
            obj.material_slots[0].link = "OBJECT"
            obj.material_slots[0].material = material
        if tint is not None:
            obj.color = tint if len(tint) == 4 else (*tint, 1.0)
        return obj

    def cleanup(self):
        shutil.rmtree(self.tmp, ignore_errors=True)


def _catalogue():
    out = {}
    for module in (scenery, pickups, boss, backdrop, heroine):
        out.update(module.MODELS)
    return out


CATALOGUE = _catalogue()


def model(name, builder):
    """Registers a story-only prop built from kit parts, so LIB.place finds it by name."""
    CATALOGUE[name] = builder
    return name


# Blender 3.4's glTF importer still says numpy.bool, which Debian 12's numpy 1.24 no longer has.
if not hasattr(numpy, "bool"):
    numpy.bool = bool


class Materials:
    """The kit's look: the baked corner colours under soft light, times the object's colour (a
    tint: storm clouds are the white cloud darkened). Glowing things add their colour as light."""

    def __init__(self):
        self.cache = {}

    def _base(self, name):
        mat = bpy.data.materials.new(name)
        mat.use_nodes = True
        nodes, links = mat.node_tree.nodes, mat.node_tree.links
        bsdf = nodes["Principled BSDF"]
        bsdf.inputs["Roughness"].default_value = 0.8
        bsdf.inputs["Specular"].default_value = 0.15
        attr = nodes.new("ShaderNodeVertexColor")
        attr.layer_name = "Col"
        info = nodes.new("ShaderNodeObjectInfo")
        mul = nodes.new("ShaderNodeMixRGB")
        mul.blend_type = "MULTIPLY"
        mul.inputs["Fac"].default_value = 1.0
        links.new(attr.outputs["Color"], mul.inputs[1])
        links.new(info.outputs["Color"], mul.inputs[2])
        links.new(mul.outputs["Color"], bsdf.inputs["Base Color"])
        return mat, bsdf, mul

    def kit(self):
        if "kit" not in self.cache:
            self.cache["kit"] = self._base("Kit")[0]
        return self.cache["kit"]

    def glow(self, strength):
        key = ("glow", strength)
        if key not in self.cache:
            mat, bsdf, mul = self._base("Glow%g" % strength)
            mat.node_tree.links.new(mul.outputs["Color"], bsdf.inputs["Emission"])
            bsdf.inputs["Emission Strength"].default_value = strength
            self.cache[key] = mat
        return self.cache[key]


MATERIALS = Materials()
LIB = Library()


# ------------------------------------------------------------------------------------ the heroine

# Game frame (x, up, forward) to Blender's (x, -forward, up); a proper rotation, so the game's
# rotations carry over as M R M^T.
GAME_TO_BLENDER = Matrix(((1, 0, 0, 0), (0, 0, -1, 0), (0, 1, 0, 0), (0, 0, 0, 1)))


def game_matrix(position, rotation, scale):
    """A part's local matrix from the prefab: Euler degrees applied Z, then X, then Y."""
    rx, ry, rz = (math.radians(a) for a in (rotation or (0, 0, 0)))
    rot = Matrix.Rotation(ry, 4, "Y") @ Matrix.Rotation(rx, 4, "X") @ Matrix.Rotation(rz, 4, "Z")
    s = scale or (1, 1, 1)
    m = Matrix.Translation(Vector(position or (0, 0, 0))) @ rot @ Matrix.Diagonal((*s, 1))
    return GAME_TO_BLENDER @ m @ GAME_TO_BLENDER.transposed()


def _find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        found = _find(child, name)
        if found:
            return found
    return None


def scarf_model(name):
    """A red scarf knotted at her neck, its two ends streaming back (story only: her prefab has
    none). Sized for the figure's neck at the origin, in the figure's frame (front is -Y)."""
    m = kit.Model(name, seed=21)
    m.cylinder(0.27, 0.13, "red", segments=16, radius_top=0.25, smooth=True)
    m.uv_sphere(0.08, "red", at=(0.12, -0.24, -0.02), segments=10, rings=6)
    for i, (dz, tilt) in enumerate(((0.04, 14), (-0.06, -4))):
        m.box((0.14, 0.75, 0.035), "red" if i == 0 else (0.78, 0.16, 0.2), at=(0.18 + 0.06 * i, 0.58, dz),
              rot=(tilt, 0, -20 + 12 * i), bevel=0.015)
    return m, {"ao_distance": 0.15, "ao_strength": 0.3}


SCARF = model("story_scarf", scarf_model)


class Heroine:
    """Her figure from the prefab, standing on `at`, turned `yaw` degrees from facing -Y; eyes and
    hair ride on the head's joint."""

    JOINTS = {  # where each part turns, in the part's own unit frame (shoulder, hip, neck)
        "ArmL": (0, 0, 0.75), "ArmR": (0, 0, 0.75), "LegL": (0, 0, 0.8), "LegR": (0, 0, 0.8),
        "Head": (0, 0, -0.55),
    }

    def __init__(self, at=(0, 0, 0), yaw=0.0, scarf=False):
        with open(HEROINE_PREFAB) as f:
            prefab = json.load(f)
        root = prefab.get("objects", [prefab])[0] if "objects" in prefab else prefab
        figure = _find(root, "Dorla")
        self.root = bpy.data.objects.new("Heroine", None)
        bpy.context.scene.collection.objects.link(self.root)
        self.root.location = at
        self.root.rotation_euler = (0, 0, math.radians(yaw))
        self.parts = {}
        self.joints = {}
        for child in figure.get("children", []):
            self._add(child, self.root)
        head = self.joints["Head"]
        for name in ("EyeL", "EyeR", "Hair"):
            _reparent(self.parts[name], head)
        if scarf:
            LIB.place(SCARF, at=(0, 0, 1.22), parent=self.root)

    def _add(self, node, parent):
        mesh = next((c["mesh"] for c in node.get("components", []) if c.get("type") == "MeshRenderer"), "")
        name = node["name"]
        basis = game_matrix(node.get("position"), node.get("rotation"), node.get("scale"))
        if mesh.startswith("models/"):
            obj = LIB.place(os.path.basename(mesh)[:-4], parent=parent)
        else:
            obj = bpy.data.objects.new(name, None)
            bpy.context.scene.collection.objects.link(obj)
            obj.parent = parent
        obj.name = "Hero" + name
        obj.matrix_basis = basis
        self.parts[name] = obj
        if name in self.JOINTS:
            # A joint empty at the shoulder (hip, neck), axes as the figure's, holding the part.
            joint = bpy.data.objects.new("Joint" + name, None)
            bpy.context.scene.collection.objects.link(joint)
            joint.parent = parent
            joint.location = basis @ Vector(self.JOINTS[name])
            obj.parent = joint
            obj.matrix_basis = Matrix.Translation(-joint.location) @ basis
            self.joints[name] = joint
        for child in node.get("children", []):
            self._add(child, obj)

    def pose(self, **angles):
        """Turns joints: pose(ArmL=(x, y, z), ...), degrees about the figure's own axes (X across
        her, Y from her front to her back, Z up): a negative X turn swings an arm or a leg forward,
        a Z turn of the head looks aside."""
        for name, rot in angles.items():
            self.joints[name].rotation_euler = Euler([math.radians(a) for a in rot])

    def key_pose(self, frame, **angles):
        self.pose(**angles)
        for name in angles:
            self.joints[name].keyframe_insert("rotation_euler", frame=frame)


def _reparent(obj, parent):
    bpy.context.view_layer.update()
    world = obj.matrix_world.copy()
    obj.parent = parent
    obj.matrix_parent_inverse = parent.matrix_world.inverted()
    obj.matrix_world = world


# ------------------------------------------------------------------------------------ set dressing

def clear_scene():
    for obj in list(bpy.data.objects):
        bpy.data.objects.remove(obj)
    for cam in list(bpy.data.cameras):
        bpy.data.cameras.remove(cam)
    for light in list(bpy.data.lights):
        bpy.data.lights.remove(light)
    scene = bpy.context.scene
    scene.animation_data_clear()
    scene.use_nodes = False
    scene.render.film_transparent = False


def sky(top, horizon, ground=None, stars=0.0, strength=1.0):
    """A gradient sky from `horizon` up to `top` (and down to `ground`), optionally with a field of
    small stars; it also lights the scene softly."""
    world = bpy.data.worlds.get("StorySky") or bpy.data.worlds.new("StorySky")
    bpy.context.scene.world = world
    world.use_nodes = True
    nodes, links = world.node_tree.nodes, world.node_tree.links
    nodes.clear()
    coord = nodes.new("ShaderNodeTexCoord")
    sep = nodes.new("ShaderNodeSeparateXYZ")
    links.new(coord.outputs["Generated"], sep.inputs[0])
    ramp = nodes.new("ShaderNodeValToRGB")
    els = ramp.color_ramp.elements
    els[0].position, els[0].color = 0.45, hexcol(ground or horizon)
    els[1].position, els[1].color = 0.5, hexcol(horizon)
    top_el = els.new(0.85)
    top_el.color = hexcol(top)
    # Generated world coordinates: z runs 0..1 from straight down to straight up.
    mapz = nodes.new("ShaderNodeMapRange")
    links.new(sep.outputs["Z"], mapz.inputs["Value"])
    mapz.inputs["From Min"].default_value = -1.0
    mapz.inputs["From Max"].default_value = 1.0
    links.new(mapz.outputs["Result"], ramp.inputs["Fac"])
    colour = ramp.outputs["Color"]
    if stars > 0:
        vor = nodes.new("ShaderNodeTexVoronoi")
        vor.feature = "F1"
        vor.inputs["Scale"].default_value = 45.0
        links.new(coord.outputs["Generated"], vor.inputs["Vector"])
        dots = nodes.new("ShaderNodeMapRange")
        dots.inputs["From Min"].default_value = 0.1
        dots.inputs["From Max"].default_value = 0.0
        dots.inputs["To Max"].default_value = stars
        links.new(vor.outputs["Distance"], dots.inputs["Value"])
        # Only some cells hold a star, of varying brightness.
        pick = nodes.new("ShaderNodeMapRange")
        pick.inputs["From Min"].default_value = 0.55
        pick.inputs["From Max"].default_value = 1.0
        sepc = nodes.new("ShaderNodeSeparateColor")
        links.new(vor.outputs["Color"], sepc.inputs["Color"])
        links.new(sepc.outputs["Red"], pick.inputs["Value"])
        some = nodes.new("ShaderNodeMath")
        some.operation = "MULTIPLY"
        links.new(dots.outputs["Result"], some.inputs[0])
        links.new(pick.outputs["Result"], some.inputs[1])
        # Only above the horizon.
        above = nodes.new("ShaderNodeMapRange")
        above.inputs["From Min"].default_value = 0.05
        above.inputs["From Max"].default_value = 0.3
        links.new(sep.outputs["Z"], above.inputs["Value"])
        both = nodes.new("ShaderNodeMath")
        both.operation = "MULTIPLY"
        links.new(some.outputs["Value"], both.inputs[0])
        links.new(above.outputs["Result"], both.inputs[1])
        add = nodes.new("ShaderNodeMixRGB")
        add.blend_type = "ADD"
        links.new(both.outputs["Value"], add.inputs["Fac"])
        links.new(colour, add.inputs[1])
        add.inputs[2].default_value = (1.0, 0.95, 0.8, 1.0)
        colour = add.outputs["Color"]
    bg = nodes.new("ShaderNodeBackground")
    bg.inputs["Strength"].default_value = strength
    links.new(colour, bg.inputs["Color"])
    out = nodes.new("ShaderNodeOutputWorld")
    links.new(bg.outputs["Background"], out.inputs["Surface"])


def haze(colour, start=40.0, end=260.0, amount=0.85):
    """Distance haze like the game's fog: far land fades toward `colour`, the sky stays as drawn.
    Done in the compositor from the mist pass, over the sky (environment) pass."""
    scene = bpy.context.scene
    scene.world.mist_settings.start = start
    scene.world.mist_settings.depth = end - start
    scene.world.mist_settings.falloff = "LINEAR"
    layer = bpy.context.view_layer
    layer.use_pass_mist = True
    layer.use_pass_environment = True
    scene.render.film_transparent = True
    scene.use_nodes = True
    nodes, links = scene.node_tree.nodes, scene.node_tree.links
    nodes.clear()
    rl = nodes.new("CompositorNodeRLayers")
    k = nodes.new("CompositorNodeMath")
    k.operation = "MULTIPLY"
    k.inputs[1].default_value = amount
    links.new(rl.outputs["Mist"], k.inputs[0])
    mix = nodes.new("CompositorNodeMixRGB")
    links.new(k.outputs[0], mix.inputs["Fac"])
    links.new(rl.outputs["Image"], mix.inputs[1])
    mix.inputs[2].default_value = hexcol(colour)
    alpha = nodes.new("CompositorNodeSetAlpha")
    links.new(mix.outputs[0], alpha.inputs["Image"])
    links.new(rl.outputs["Alpha"], alpha.inputs["Alpha"])
    over = nodes.new("CompositorNodeAlphaOver")
    links.new(rl.outputs["Env"], over.inputs[1])
    links.new(alpha.outputs[0], over.inputs[2])
    out = nodes.new("CompositorNodeComposite")
    out.use_alpha = False
    links.new(over.outputs[0], out.inputs["Image"])


def sun(direction, colour="#fff4e0", energy=3.0, angle=8.0):
    """A sun shining along `direction` (pointing where the light goes)."""
    light = bpy.data.lights.new("Sun", "SUN")
    light.energy = energy
    light.color = hexcol(colour)[:3]
    light.angle = math.radians(angle)
    obj = bpy.data.objects.new("Sun", light)
    bpy.context.scene.collection.objects.link(obj)
    obj.rotation_euler = Vector(direction).to_track_quat("-Z", "Y").to_euler()
    return obj


def lamp(at, colour="#ffd870", power=150.0, radius=0.4):
    light = bpy.data.lights.new("Lamp", "POINT")
    light.energy = power
    light.color = hexcol(colour)[:3]
    light.shadow_soft_size = radius
    obj = bpy.data.objects.new("Lamp", light)
    bpy.context.scene.collection.objects.link(obj)
    obj.location = at
    return obj


def camera(at, target, lens=35.0):
    cam = bpy.data.cameras.new("Camera")
    cam.lens = lens
    cam.clip_start, cam.clip_end = 0.1, 1500.0
    obj = bpy.data.objects.new("Camera", cam)
    bpy.context.scene.collection.objects.link(obj)
    obj.location = at
    aim(obj, target)
    bpy.context.scene.camera = obj
    return obj


def aim(obj, target):
    obj.rotation_euler = (Vector(target) - obj.location).to_track_quat("-Z", "Y").to_euler()


def star(at, rot=(0, 0, 0), scale=1.0, glow=2.0, light=0.0, parent=None):
    """One of the game's stars, glowing; `light` > 0 adds a warm lamp at its heart."""
    obj = LIB.place("star", at=at, rot=rot, scale=scale, material=MATERIALS.glow(glow), parent=parent)
    if light > 0:
        lamp_obj = lamp((0, 0, 0), power=light, radius=0.5)
        lamp_obj.parent = obj
    return obj


def setup_render(width, height, samples):
    scene = bpy.context.scene
    scene.render.engine = "BLENDER_EEVEE"
    scene.render.resolution_x, scene.render.resolution_y = width, height
    scene.render.resolution_percentage = 50 if PREVIEW else 100
    scene.render.dither_intensity = 0.0  # dither noise would make the PNGs several times larger
    scene.render.film_transparent = False
    eevee = scene.eevee
    eevee.taa_render_samples = 8 if PREVIEW else samples
    eevee.use_gtao = True
    eevee.gtao_distance = 1.5
    eevee.gtao_factor = 1.2
    eevee.use_bloom = True
    eevee.bloom_threshold = 0.9
    eevee.bloom_intensity = 0.15
    eevee.bloom_radius = 5.0
    eevee.use_soft_shadows = True
    eevee.shadow_cascade_size = "2048"
    eevee.shadow_cube_size = "512"
    scene.view_settings.view_transform = "Standard"
    scene.view_settings.look = "None"
    scene.view_settings.exposure = 0.0
    scene.view_settings.gamma = 1.0


def render_still(path):
    scene = bpy.context.scene
    scene.render.image_settings.file_format = "PNG"
    scene.render.image_settings.color_mode = "RGB"
    scene.render.image_settings.color_depth = "8"
    scene.render.image_settings.compression = 100
    scene.render.filepath = path
    bpy.ops.render.render(write_still=True)
    print("art: %s %d KB" % (os.path.relpath(path, ROOT), os.path.getsize(path) // 1024), flush=True)


def _lightning(name):
    m = kit.Model(name)
    pts = [(0.0, 10.0), (1.6, 5.6), (0.5, 5.4), (2.2, 0.6), (1.1, 0.5), (2.9, -4.6), (-0.2, 1.4), (0.9, 1.5),
           (-0.6, 5.2), (0.5, 5.3), (-0.7, 10.0)]
    m.prism(pts, 0.2, "white", variation=0.0)
    return m, {"ao_distance": 0.1, "ao_strength": 0.0}


def _trail(name):
    """A falling star's tail: a cone 1 long from its wide end at the origin along +Z."""
    m = kit.Model(name)
    m.cylinder(0.5, 1.0, "gold_light", at=(0, 0, 0.5), radius_top=0.02, segments=10, smooth=True, variation=0.0)
    return m, {"ao_distance": 0.1, "ao_strength": 0.0}


def _cave(name):
    """A cave mouth: a dark hollow framed by big stones, facing -Y, 3 tall."""
    m = kit.Model(name, seed=17)
    m.sphere(1.0, "black", at=(0, -0.3, 1.1), scale=(1.2, 0.6, 1.3), subdivisions=2, variation=0.0)
    for x, z, s in ((-1.9, 0.8, 1.2), (1.9, 0.9, 1.3), (-1.2, 2.4, 1.1), (1.1, 2.5, 1.2), (0.0, 3.0, 1.2),
                    (-2.6, 0.2, 0.8), (2.7, 0.3, 0.9)):
        m.sphere(s, m.rng.choice(("stone", "stone_dark", "stone")), at=(x, 0.2, z), scale=(1.1, 1.0, 0.9),
                 subdivisions=1, jitter=0.12)
    m.sphere(3.2, "stone_dark", at=(0, 2.4, 0.8), scale=(1.3, 1.0, 0.8), subdivisions=2, jitter=0.2)
    return m, {"ao_distance": 1.5, "ao_strength": 0.55, "ground_ao": 0.0}


LIGHTNING = model("story_lightning", _lightning)
TRAIL = model("story_trail", _trail)
CAVE = model("story_cave", _cave)


def place(name, x, y, z=0.0, yaw=0.0, scale=1.0, **kw):
    return LIB.place(name, at=(x, y, z), rot=(0, 0, yaw), scale=scale, **kw)


def far_world(sea_level=-14.0, hills=0.5, islands=True, island_stars=0.0, sea_tint=None):
    """The far scenery round a diorama: sea, a ring of hills, floating islands (the other worlds)."""
    place("sea_disc", 0, 0, sea_level, tint=sea_tint)
    place("hills_ring", 0, 0, sea_level, scale=hills)
    if not islands:
        return
    spots = [("island_far", -95, 190, 34, 30), ("island_far_b", 85, 170, 40, -40), ("island_far", 10, 240, 58, 10),
             ("island_far_b", -170, 120, 24, 60), ("island_far", 175, 110, 28, -20)]
    for name, x, y, z, yaw in spots:
        place(name, x, y, z, yaw)
        if island_stars:
            star((x, y, z + 10), scale=3.5, glow=island_stars)


def falling_star(at, direction, length=7.0, scale=1.0):
    """A star dropping along `direction`, its tail streaming behind."""
    d = Vector(direction).normalized()
    s = star(at, rot=(0, math.degrees(math.atan2(d.x, -d.z)) * 0.3, 0), scale=scale, glow=2.0, light=60.0)
    tail = LIB.place(TRAIL, at=at, scale=(0.8 * scale, 0.8 * scale, length * scale), material=MATERIALS.glow(1.8),
                     tint=(1.0, 0.8, 0.4))
    tail.rotation_euler = (-d).to_track_quat("Z", "Y").to_euler()
    return s, tail


# ------------------------------------------------------------------------------------ the opening story

def intro_1():
    """Long ago the stars lit every path: a night over world 1, stars hanging over its paths."""
    sky("#101a52", "#6a78c8", ground="#2a3170", stars=0.9, strength=0.6)
    sun((0.4, 0.7, -0.55), "#aebcff", energy=0.9, angle=4)
    place("ground_32x32", 0, 0)
    place("ground_16x16", -24, 8, -3)
    place("ground_12x12", 21, 4, -1.5)
    place("ground_24x24", 0, 30, -2)
    for x, y, yaw in ((0, -11, 0), (1.5, 0, 15), (5, 10, 28)):
        place("path_3x12", x, y, 0, yaw)
    place("path_3x12", 0, 24, -2, -10)
    for name, x, y, yaw in (("tree_round", -9, -5, 20), ("tree_pine", -12, 6, 0), ("tree_round_small", 10, -7, 40),
                            ("tree_pine", 12, 8, 10), ("bush_large", -6, -12, 0), ("bush", 7, -13, 30),
                            ("tree_round", -5, 12, 60), ("rock_large", 9, 2, 20), ("fence_6", -5, -2, 80),
                            ("sign", 3.5, -12, -20), ("tree_pine", -26, 10, 0), ("tree_round_small", 22, 6, 0),
                            ("tree_round", 8, 32, 0), ("tree_pine", -8, 30, 0)):
        place(name, x, y, -3 if x < -20 else (-1.5 if x > 18 else (-2 if y > 20 else 0)), yaw)
    for i in range(10):
        place("flowers", -8 + (i * 37 % 17), -14 + (i * 23 % 26), 0, i * 40)
    for at in ((0.3, -9, 3.2), (2.0, 1, 3.6), (5.5, 11, 4.2), (0, 25, 2.6), (-24, 8, 0.5), (21, 4, 2)):
        star(at, rot=(0, 0, at[0] * 5), scale=1.0, glow=1.8, light=400.0)
    far_world(island_stars=1.8)
    haze("#34407e", 40, 300, 0.8)
    camera((0, -36, 8), (0, 8, 6.5), lens=30)


def intro_2():
    """One stormy night the sky shook and the stars fell."""
    sky("#0c0820", "#3d2668", ground="#1a1030", strength=0.5)
    sun((0.2, 0.6, -0.6), "#9a8cff", energy=0.6, angle=10)
    place("ground_32x32", 0, 0, -6)
    place("ground_16x16", -22, 10, -8)
    for name, x, y in (("tree_pine", -8, -4), ("tree_round", 7, -2), ("tree_pine", 12, 6), ("tree_round_small", -3, 6),
                       ("bush_large", 2, -8), ("tree_pine", -22, 10), ("rock_large", -12, -10)):
        place(name, x, y, -8 if x < -20 else -6, x * 7)
    dark = (0.22, 0.2, 0.32)
    for i, (x, y, z, s) in enumerate(((-34, 30, 20, 5), (-12, 36, 25, 6), (12, 32, 22, 5.5), (34, 36, 26, 6),
                                      (-24, 50, 32, 7), (20, 55, 34, 7), (0, 28, 30, 4), (-45, 45, 16, 5))):
        place("cloud" if i % 2 else "cloud_b", x, y, z, i * 25, scale=s, tint=dark)
    LIB.place(LIGHTNING, at=(-14, 30, 6), rot=(0, 8, 0), scale=1.6, material=MATERIALS.glow(6.0),
              tint=(0.75, 0.85, 1.0))
    lamp((-14, 25, 14), "#c8d4ff", power=20000, radius=2)
    for at, d, s in (((6, 8, 20), (-1, 0, -1.3), 1.8), ((18, 14, 14), (-1, 0, -1.1), 1.7),
                     ((-4, 4, 10), (-0.8, 0, -1.2), 1.9), ((-20, 16, 22), (-1, 0, -1.4), 1.5),
                     ((26, 20, 26), (-1, 0, -1.2), 1.4), ((0, 18, 26), (-1, 0, -1.3), 1.4),
                     ((12, 6, 6), (-1, 0, -1.2), 1.6), ((-16, 10, 6), (-0.9, 0, -1.3), 1.5),
                     ((24, 12, 4), (-1, 0, -1.1), 1.4)):
        falling_star(at, d, length=4.0, scale=s)
    far_world(sea_level=-20, hills=0.5, islands=False)
    haze("#251848", 30, 220, 0.8)
    camera((4, -30, 2), (0, 10, 10), lens=28)


def intro_3():
    """They scattered over meadows and woods and caves and clouds: world 1 by day, from above."""
    sky("#3f86e6", "#d9eefc", ground="#b8d8f0", strength=1.0)
    sun((-0.45, 0.55, -0.7), "#fff2d8", energy=3.2, angle=6)
    # The meadow, with flowers and a star among them.
    place("ground_24x24", -12, -6, 0)
    for i in range(12):
        place("flowers", -20 + (i * 37 % 16), -14 + (i * 23 % 16), 0, i * 50)
    place("bush", -4, -14, 0)
    star((-13, -8, 1.5), rot=(0, 0, -15), scale=1.6, glow=1.6, light=80.0)
    # The wood, a little higher, with a star between the trunks.
    place("ground_16x16", 14, -4, 2)
    for name, x, y in (("tree_pine", 8.5, -9.5), ("tree_round", 19.5, -9), ("tree_pine", 17, -2), ("tree_round_small", 9, -1),
                       ("tree_pine", 20, 3), ("tree_round", 13, 3), ("tree_pine", 8, 4), ("tree_round_small", 17, 5)):
        place(name, x, y, 2, x * 13)
    star((14, -6.5, 3.6), rot=(0, 0, 20), scale=1.6, glow=1.6, light=80.0)
    place("bridge_8", 2, -6, 1.0, 90)
    # The cave on the high ground behind, a star at its mouth.
    place("ground_24x24", -6, 18, 5)
    place(CAVE, -6, 16, 5, 10, scale=1.6)
    star((-6, 12, 6.6), scale=1.6, glow=1.8, light=120.0)
    for name, x, y in (("tree_pine", -14, 22), ("tree_round", 3, 22), ("rock_large", -15, 12), ("bush_large", 2, 12)):
        place(name, x, y, 5, x * 11)
    # And one on a cloud.
    place("cloud", 20, 18, 12, 20, scale=2.6)
    star((20, 18, 17.2), rot=(0, -12, 0), scale=2.0, glow=1.6, light=80.0)
    place("cloud_b", -30, 30, 24, -30, scale=3.0)
    far_world(hills=0.6, sea_tint=(0.62, 0.78, 0.95))
    haze("#d9eefc", 90, 400, 0.6)
    camera((6, -48, 24), (1, 5, 4), lens=30)


def intro_4():
    """She ties her scarf and sets out to bring them home: morning on a hilltop, the world ahead."""
    sky("#6f9be0", "#ffd6a0", ground="#f0c890", strength=1.0)
    sun((-0.35, 0.75, -0.45), "#ffdcb0", energy=3.5, angle=5)
    place("ground_12x12", 0, 0, 0)
    for name, x, y, yaw in (("flowers", -1.6, -0.8, 0), ("flowers", 1.8, 1.5, 60), ("bush", -3.5, 2.5, 0),
                            ("sign", -2.2, 1.6, -20), ("flowers", -0.5, -2.8, 90),
                            ("tree_round_small", -6, 9, 0), ("tree_pine", 7, 8, 0)):
        place(name, x, y, 0, yaw)
    place("path_2x8", 3.2, 0.6, 0, 80)
    # The road ahead: lower lands stepping away to the far islands.
    place("ground_24x24", 24, 18, -1.5)
    place("path_3x12", 16, 12, -1.5, 60)
    place("ground_32x32", 34, 56, -1)
    place("ground_16x16", -20, 40, -0.5)
    place("bridge_8", 12.5, 26, -1.2, 60)
    for name, x, y, z in (("tree_round", 18, 24, -1.5), ("tree_pine", 30, 10, -1.5), ("tree_round_small", 28, 24, -1.5),
                          ("tree_pine", 24, 48, -1), ("tree_round", 40, 62, -1), ("tree_pine", 44, 44, -1),
                          ("goal", 30, 60, -1), ("tree_pine", -22, 44, -0.5), ("tree_round", -16, 36, -0.5)):
        place(name, x, y, z, x * 9)
    place("cloud", -10, 70, 16, 0, scale=3)
    place("cloud_b", 46, 90, 24, 0, scale=3.5)
    star((-3, 64, 17), rot=(0, 0, -15), scale=2.2, glow=1.8)
    star((6, 62, 8), rot=(0, 0, -25), scale=1.8, glow=1.8)
    far_world(hills=0.5)
    haze("#ffd6a0", 40, 300, 0.8)
    tavo = Heroine(at=(0, 0, 0), yaw=60, scarf=True)
    tavo.pose(ArmL=(30, 0, 0), ArmR=(-85, 0, -30), LegL=(-28, 0, 0), LegR=(22, 0, 0), Head=(-6, 6, -20))
    camera((3.4, -5.5, 1.0), (1.2, 0.5, 0.95), lens=36)


INTRO = [intro_1, intro_2, intro_3, intro_4]


def render_pictures(pictures, width, height, samples):
    """Each (builder, file name under content/ui) built on a cleared scene and rendered still."""
    for build, name in pictures:
        clear_scene()
        setup_render(width, height, samples)
        build()
        render_still(os.path.join(OUT_UI, name))


def make_intro(which):
    render_pictures([(INTRO[i], "Story_Intro_%d.png" % (i + 1)) for i in which], 1280, 720, 64)


# ------------------------------------------------------------------------------------ world 1's ending

FPS = 24
FRAMES = 192  # eight seconds


def _x_mark(name):
    """Crossed-out eyes: two black bars in an X, in the head's frame (facing +Y)."""
    m = kit.Model(name)
    for a in (-45, 45):
        m.box((0.8, 0.12, 0.16), "black", rot=(0, a, 0), bevel=0.03)
    return m, {"ao_distance": 0.1, "ao_strength": 0.0}


def _splash(name):
    """A ring of white water, 1 across, lying flat."""
    m = kit.Model(name, seed=4)
    for i in range(18):
        a = 2 * math.pi * i / 18
        m.sphere(0.12, "white", at=(0.5 * math.cos(a), 0.5 * math.sin(a), 0.0), scale=(1.4, 1.4, 1.0),
                 subdivisions=1, jitter=0.02, variation=0.0)
    return m, {"ao_distance": 0.1, "ao_strength": 0.0}


X_MARK = model("story_x_mark", _x_mark)
SPLASH = model("story_splash", _splash)


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def span(t, a, b):
    """Where `t` is between `a` and `b`, eased, 0..1."""
    return smooth((t - a) / (b - a))


def lerp(a, b, t):
    return Vector(a).lerp(Vector(b), t)


class Gobbo:
    """The boss as the stage builds him (body, neck, head), out for the count in the moat."""

    def __init__(self, at):
        self.root = bpy.data.objects.new("Gobbo", None)
        bpy.context.scene.collection.objects.link(self.root)
        self.root.location = at
        self.base_z = at[2]
        LIB.place("boss_body", at=(0, 0, 2.6), parent=self.root)
        self.neck = bpy.data.objects.new("GobboNeck", None)
        bpy.context.scene.collection.objects.link(self.neck)
        self.neck.parent = self.root
        self.neck.location = (0, 2, 4)
        LIB.place("boss_neck", parent=self.neck)
        self.head = LIB.place("boss_head", at=(0, 4, 3), parent=self.neck)
        for x in (-0.85, 0.85):
            LIB.place(X_MARK, at=(x, 1.64, 0.75), parent=self.head)
        self.dizzy = bpy.data.objects.new("Dizzy", None)
        bpy.context.scene.collection.objects.link(self.dizzy)
        self.dizzy.parent = self.head
        self.dizzy.location = (0, 0, 2.0)
        for i in range(3):
            a = i * 2 * math.pi / 3
            star((1.6 * math.cos(a), 1.6 * math.sin(a), 0), scale=0.5, glow=1.5, parent=self.dizzy)

    def key(self, frame, t):
        # Swaying, head lolling, stars circling; from 1 s on he sinks into the moat.
        sink = span(t, 1.0, 4.2)
        self.root.location.z = self.base_z - 11.0 * sink + 0.25 * math.sin(t * 5.0)
        self.root.rotation_euler = (math.radians(4 * math.sin(t * 2.1)), math.radians(9 * math.sin(t * 2.6)), 0)
        self.neck.rotation_euler = (math.radians(-15 - 8 * sink + 6 * math.sin(t * 3.1)), 0,
                                    math.radians(10 * math.sin(t * 1.7)))
        self.head.rotation_euler = (math.radians(10), math.radians(18 * math.sin(t * 2.9)), 0)
        self.dizzy.rotation_euler = (0, 0, t * 4.0)
        for obj in (self.root, self.neck, self.head, self.dizzy):
            obj.keyframe_insert("location", frame=frame)
            obj.keyframe_insert("rotation_euler", frame=frame)


def world1_set():
    """The boss's arena at the edge of world 1, and world 1 around it for the last pull-up."""
    sky("#f08a4b", "#ffe0b0", ground="#f0c8a0", strength=0.8)
    sun((0.3, -0.6, -0.5), "#fff0dc", energy=3.6, angle=5)
    place("ground_24x24", 0, 8, 0)
    place("spawn_pad", 0, 15, 0.0)
    for name, x, y, yaw in (("tree_pine", -10, 12, 0), ("tree_pine", 10, 14, 30), ("rock_large", -9, 1, 20),
                            ("rock_small", 8, 0, 0), ("bush", 6, 17, 0), ("flowers", -5, 16, 0), ("flowers", 4, 6, 0)):
        place(name, x, y, 0, yaw)
    place("water_48", 0, -16, -2.5, scale=(2.2, 1.6, 1.0))
    # The rest of world 1: lawns, paths, bridges and the stages' goal arch.
    for name, x, y, z in (("ground_32x32", -34, 16, -2), ("ground_16x16", 30, 20, 1), ("ground_24x24", 36, -18, -1),
                          ("ground_16x16", -30, -22, 2), ("ground_12x12", 0, 36, 3), ("ground_24x24", -8, 60, -1),
                          ("ground_16x16", 28, 50, 2)):
        place(name, x, y, z)
    for name, x, y, z, yaw in (("bridge_8", -16, 12, -0.2, 90), ("bridge_8", 16, 18, 0.6, 90),
                               ("bridge_8", 0, 26, 1.5, 0), ("path_3x12", -34, 16, -2, 0), ("goal", 28, 50, 2, 0),
                               ("tree_round", -40, 22, -2, 0), ("tree_round", -28, 8, -2, 40),
                               ("tree_pine", -38, 6, -2, 0), ("tree_round_small", 34, 24, 1, 0),
                               ("tree_pine", 40, -12, -1, 0), ("tree_round", 30, -24, -1, 0),
                               ("tree_pine", -26, -18, 2, 0), ("tree_round_small", -34, -26, 2, 0),
                               ("tree_round", -14, 64, -1, 0), ("tree_pine", 0, 58, -1, 0), ("tree_pine", 4, 38, 3, 0),
                               ("checkpoint_flag_lit", -30, 20, -2, 0), ("platform_stone_4x8", 18, -6, 4, 0),
                               ("cloud", -20, -40, 18, 0), ("cloud_b", 40, 10, 24, 0),
                               ("ground_32x32", 4, -62, 0, 0), ("ground_16x16", 34, -50, 3, 0),
                               ("ground_12x12", -30, -52, 1, 0), ("bridge_8", 20, -54, 1.2, 90),
                               ("tree_round", -4, -66, 0, 0), ("tree_pine", 10, -58, 0, 0),
                               ("tree_round_small", 14, -70, 0, 0), ("tree_pine", -10, -56, 0, 0),
                               ("tree_round", 36, -48, 3, 0), ("tree_pine", -30, -50, 1, 0),
                               ("path_3x12", 2, -62, 0, 90), ("cloud_b", 30, -80, 20, 0)):
            place(name, x, y, z, yaw)
    far_world(hills=0.6)
    haze("#ffd9b0", 80, 340, 0.6)


def make_world1_end():
    clear_scene()
    setup_render(854, 480, 16)
    scene = bpy.context.scene
    scene.render.fps = FPS
    scene.frame_start, scene.frame_end = 1, FRAMES
    world1_set()
    gobbo = Gobbo((0, -14, -1.9))
    hero_at = Vector((0, 6, 0))
    tavo = Heroine(at=hero_at, yaw=0)
    prize = star((0, -7.5, -4), scale=1.4, glow=2.2, light=400.0)
    ring = LIB.place(SPLASH, at=(0, -9, -2.45), scale=0.01)
    cam = camera((3.4, 16, 5.5), (0, -13, 2.4), lens=28)

    def jump(t):
        return 1.6 * math.sin(math.pi * max(0.0, min(1.0, (t - 5.2) / 1.0)))

    for frame in range(1, FRAMES + 1):
        t = (frame - 1) / FPS
        gobbo.key(frame, t)
        # She waits, cheers the star up, jumps to meet it and holds it over her head.
        lift = span(t, 4.4, 5.2)
        tavo.key_pose(frame, ArmL=(-165 * lift, 0, 0), ArmR=(-165 * lift, 0, 0),
                      LegL=(-20 * span(t, 5.1, 5.4) * (1 - span(t, 6.1, 6.4)), 0, 0),
                      LegR=(15 * span(t, 5.1, 5.4) * (1 - span(t, 6.1, 6.4)), 0, 0),
                      Head=(-12 * span(t, 3.0, 4.0) * (1 - span(t, 5.6, 6.4)), 0, 0))
        tavo.root.location = hero_at + Vector((0, 0, jump(t)))
        tavo.root.keyframe_insert("location", frame=frame)
        # The star: up out of the moat where he sank, a pause, then over to her hands.
        held = hero_at + Vector((0, 0, 2.7 + jump(t)))
        if t < 2.6:
            where = Vector((0, -7.5, -4))
        elif t < 4.6:
            where = lerp((0, -7.5, -4), (0, -4.5, 6), span(t, 2.6, 4.4))
        elif t < 5.7:
            k = span(t, 4.6, 5.7)
            where = lerp((0, -4.5, 6), held, k) + Vector((0, 0, 3.0 * math.sin(math.pi * k)))
        else:
            where = held + Vector((0, 0, 0.1 * math.sin(t * 4)))
        prize.location = where
        prize.rotation_euler = (0, 0, t * 3.0)
        prize.keyframe_insert("location", frame=frame)
        prize.keyframe_insert("rotation_euler", frame=frame)
        # Where he went under, the water rings out.
        r = span(t, 1.4, 4.4)
        ring.scale = (0.01 + 12 * r, 0.01 + 12 * r, 3.0)
        ring.location.z = -2.4 - 1.0 * span(t, 4.0, 4.8)
        ring.keyframe_insert("scale", frame=frame)
        ring.keyframe_insert("location", frame=frame)
        # The camera: over her shoulder at the boss, up with the star, then high over world 1.
        up = span(t, 5.8, 8.0)
        look = lerp((0, -13, 2.4), where, 0.85 * span(t, 2.7, 4.2))
        look = lerp(look, (0, 6, 1.8), span(t, 4.6, 5.8))
        cam.location = lerp(lerp((3.4, 16, 5.5), (4, 13, 3.6), span(t, 0, 5.5)), (7, 34, 22), up)
        aim(cam, lerp(look, (0, -20, 2), up))
        cam.keyframe_insert("location", frame=frame)
        cam.keyframe_insert("rotation_euler", frame=frame)

    render = scene.render
    if "stills" in ARGS:  # a contact sheet's worth of frames, to check the timing
        for t in (0.5, 2.0, 3.5, 4.6, 5.4, 6.2, 7.0, 7.95):
            scene.frame_set(1 + int(t * FPS))
            render_still(os.path.join(OUT_VIDEO, "world1end_%03d.png" % (1 + int(t * FPS))))
        return
    if "picture" not in ARGS:
        encode_video(os.path.join(OUT_VIDEO, "Story_World1End.ogv"))
    # The level select's picture of this story: her with the star, face on, on a camera of its
    # own (at a frame where the spinning star faces it).
    scene.frame_set(155)
    cam.animation_data_clear()
    cam.location = hero_at + Vector((3.0, -6.0, 2.2))
    aim(cam, hero_at + Vector((0.4, 0, 1.5)))
    render.resolution_x, render.resolution_y = 480, 280
    render_still(os.path.join(OUT_UI, "LevelSelect_StageStoryWorld1End.png"))


def encode_video(out):
    render = bpy.context.scene.render
    render.image_settings.file_format = "FFMPEG"
    render.ffmpeg.format = "OGG"
    render.ffmpeg.codec = "THEORA"
    render.ffmpeg.video_bitrate = 1400
    render.ffmpeg.maxrate = 2000
    render.ffmpeg.gopsize = FPS
    render.ffmpeg.audio_codec = "NONE"
    render.use_file_extension = False
    # Written beside the old one and swapped in whole, so the game never meets half a video.
    render.filepath = out + ".part"
    bpy.ops.render.render(animation=True)
    os.replace(out + ".part", out)
    print("art: %s %d KB" % (os.path.relpath(out, ROOT), os.path.getsize(out) // 1024), flush=True)


# ------------------------------------------------------------------------------------ world 1's stages

def _walker(name):
    """A walker as the stage builds it: a round brown body, a pale belly, big eyes under cross
    brows, standing on the origin and facing -Y."""
    m = kit.Model(name, seed=9)
    body, belly, eye, pupil = (0.71, 0.40, 0.18), (0.91, 0.70, 0.48), "white", "black"
    m.uv_sphere(0.5, body, at=(0, 0, 0.62), scale=(1.15, 1.1, 0.98), segments=16, rings=10)
    m.uv_sphere(0.5, belly, at=(0, -0.28, 0.5), scale=(0.78, 0.55, 0.62), segments=14, rings=8)
    for side in (-1, 1):
        m.uv_sphere(0.5, eye, at=(0.21 * side, -0.44, 0.78), scale=(0.26, 0.12, 0.34), segments=12, rings=8)
        m.uv_sphere(0.5, pupil, at=(0.24 * side, -0.5, 0.75), scale=(0.13, 0.07, 0.17), segments=10, rings=6)
        m.box((0.32, 0.06, 0.07), pupil, at=(0.2 * side, -0.47, 1.0), rot=(0, 22 * side, 0), bevel=0.02)
        m.uv_sphere(0.5, (0.36, 0.2, 0.1), at=(0.3 * side, -0.05, 0.1), scale=(0.34, 0.46, 0.2), segments=10,
                    rings=6)
    return m, {"ao_distance": 0.3, "ao_strength": 0.35}


def _jump_pad(name):
    """The jump pad: a dark base with a pink cap ringed in cream, 2.3 across, origin at its foot."""
    m = kit.Model(name, seed=5)
    m.cylinder(1.15, 0.24, (0.23, 0.25, 0.30), at=(0, 0, 0.12), segments=24, bevel=0.04)
    m.cylinder(0.9, 0.14, (1.0, 0.35, 0.54), at=(0, 0, 0.3), segments=24, bevel=0.03)
    m.cylinder(0.62, 0.05, (1.0, 0.95, 0.75), at=(0, 0, 0.39), segments=24, variation=0.0)
    m.cylinder(0.45, 0.07, (1.0, 0.35, 0.54), at=(0, 0, 0.4), segments=24, variation=0.0)
    return m, {"ao_distance": 0.4, "ao_strength": 0.35, "ground_ao": 0.0}


def _slab(name):
    """One slab of a crumbling bridge: sandy stone, cracked across, origin at its top face."""
    m = kit.Model(name, seed=13)
    m.box((1.4, 2.9, 0.3), "stone_light", at=(-0.74, 0, -0.15), bevel=0.06)
    m.box((1.4, 2.9, 0.3), "stone_light", at=(0.74, 0, -0.15), rot=(0, 0, 3), bevel=0.06)
    m.box((2.6, 2.6, 0.3), "stone_dark", at=(0, 0, -0.42), bevel=0.05, jitter=0.04)
    return m, {"ao_distance": 0.4, "ao_strength": 0.4}


WALKER = model("story_walker", _walker)
JUMP_PAD = model("story_jump_pad", _jump_pad)
SLAB = model("story_slab", _slab)


def coin_row(points, z=1.0):
    for x, y in points:
        place("coin", x, y, z)


def stage_1_1():
    """Sunny Meadows: a first stroll down a path of coins over green hills."""
    sky("#4f9cf0", "#dff3ff", ground="#c4e4f8")
    sun((-0.4, 0.6, -0.7), "#fff4e0", energy=3.4, angle=6)
    place("ground_32x32", 0, 6, 0)
    place("ground_24x24", -22, 26, 2)
    place("ground_24x24", 24, 30, 3.5)
    for x, y, yaw in ((0, -4, 0), (1.2, 7, 12), (4, 17, 25)):
        place("path_3x12", x, y, 0, yaw)
    place("spawn_pad", 0, -7, 0.02)
    coin_row([(0.2, -3), (0.5, -0.5), (0.9, 2), (1.5, 4.5), (2.2, 7), (3.1, 9.5), (4.1, 12)])
    place("goal", 5.5, 20, 0, 20)
    for name, x, y, z, yaw in (("tree_round", -7, 1, 0, 20), ("tree_round_small", 7, -2, 0, 40),
                               ("tree_round", 11, 12, 0, 70), ("bush_large", -4, -4, 0, 0), ("bush", 4.5, -5, 0, 30),
                               ("rock_large", -9, 12, 0, 10), ("fence_6", -4, 8, 0, 80), ("sign", 2.5, -4.5, 0, -25),
                               ("tree_pine", -20, 26, 2, 0), ("tree_round", -27, 22, 2, 0),
                               ("tree_round_small", 24, 28, 3.5, 0), ("tree_pine", 30, 34, 3.5, 0)):
        place(name, x, y, z, yaw)
    for i in range(10):
        place("flowers", -10 + (i * 37 % 21), -6 + (i * 23 % 20), 0, i * 40)
    place("cloud", -18, 60, 22, 0, scale=3)
    place("cloud_b", 26, 70, 26, 30, scale=3.5)
    far_world(hills=0.55, sea_tint=(0.62, 0.8, 0.95))
    haze("#dff3ff", 60, 320, 0.6)
    tavo = Heroine(at=(0.1, -5.2, 0), yaw=170)
    tavo.pose(ArmL=(35, 0, 0), ArmR=(-35, 0, 0), LegL=(-25, 0, 0), LegR=(20, 0, 0), Head=(-5, 0, 10))
    camera((-4.5, -13.5, 3.6), (1.2, 3, 1.2), lens=30)


def stage_1_2():
    """Walker Woods: a walker on a woodland path, the wings box over the terraces."""
    sky("#6aa8e0", "#e4f4e0", ground="#b8d8c0")
    sun((0.5, 0.6, -0.65), "#fff0d0", energy=3.0, angle=6)
    place("ground_32x32", 0, 4, 0)
    place("path_3x12", 0, 0, 0, 5)
    # The terraces, stepping up behind, with the wings box over the first.
    place("ground_8x8", 6.5, 9, 1.5)
    place("ground_8x8", 8, 15, 3.0)
    place("ground_16x16", 6, 28, 4.6)
    LIB.place("powerup_box_wings", at=(5.5, 8, 2.9), rot=(0, 0, 20), scale=1.2)
    LIB.place(WALKER, at=(-0.6, -1.5, 0), rot=(0, 0, -25), scale=1.3)
    LIB.place(WALKER, at=(-3.5, 7.5, 0), rot=(0, 0, 35), scale=1.3)
    for name, x, y, z in (("tree_pine", -7, -3, 0), ("tree_round", -10, 6, 0), ("tree_pine", -5, 12, 0),
                          ("tree_pine", 11, 2, 0), ("tree_round_small", 12, -6, 0), ("tree_pine", -13, -8, 0),
                          ("tree_round", 1, 17, 0), ("tree_pine", -2, 22, 0), ("tree_pine", 4, 32, 4.6),
                          ("tree_round", 10, 30, 4.6), ("bush_large", -5, -8, 0), ("bush", 4, -7, 0),
                          ("rock_large", 9, 7, 0), ("tree_pine", -14, 16, 0), ("tree_pine", 15, 12, 0)):
        place(name, x, y, z, x * 17)
    for i in range(6):
        place("flowers", -6 + (i * 37 % 13), -9 + (i * 23 % 12), 0, i * 50)
    coin_row([(0.3, 2.5), (0.5, 4.5), (0.7, 6.5)])
    far_world(hills=0.5)
    haze("#d8ecd8", 40, 260, 0.7)
    camera((3.5, -11, 3.2), (0.5, 4, 1.6), lens=30)


def stage_1_3():
    """Sunset Ferries: rafts on the water at sunset, a crumbling bridge to the far lawn."""
    sky("#e8743e", "#ffd49a", ground="#f0b080", strength=0.55)
    sun((0.2, -0.7, -0.35), "#ffdcb8", energy=3.0, angle=5)
    place("water_48", 0, 10, -1.5, scale=(2.0, 2.0, 1.0), tint=(0.55, 0.85, 1.0))
    place("ground_16x16", -2, -10, 0)
    place("ground_24x24", 4, 34, 0.5)
    for x, y, yaw in ((2, 0.5, 8), (5.5, 6, -12), (3, 11.5, 20)):
        place("platform_wood_3", x, y, -1.2, yaw)
    place("platform_wood_2x6", 8, 16, -1.2, 80)
    # The crumbling bridge across to the far lawn, one slab already dropping.
    for i, (x, y, z, tilt) in enumerate(((-4.5, 1, 0.4, 0), (-4.5, 4.2, 0.4, 0), (-4.5, 7.6, -0.3, 16),
                                         (-4.5, 10.6, 0.4, 0), (-4.5, 13.8, 0.4, 0), (-4.5, 17, 0.4, 0))):
        LIB.place(SLAB, at=(x, y, z), rot=(tilt, tilt * 0.6, 0))
    coin_row([(-4.5, 4.2), (-4.5, 10.6), (-4.5, 13.8)], z=1.4)
    coin_row([(5.5, 6), (3, 11.5)], z=0.2)
    for name, x, y, z in (("tree_round", -6, -12, 0), ("tree_pine", 3, -14, 0), ("bush", 4, -7, 0),
                          ("flowers", -4, -5, 0), ("tree_pine", -3, 36, 0.5), ("tree_round", 9, 38, 0.5),
                          ("goal", 2, 30, 0.5), ("rock_large", 12, 8, -1.5), ("rock_small", -9, 6, -1.5)):
        place(name, x, y, z, x * 13)
    tavo = Heroine(at=(2, 0.5, -1.2), yaw=160)
    tavo.pose(ArmL=(-40, 0, -20), ArmR=(30, 0, 20), LegL=(-35, 0, 0), LegR=(25, 0, 0), Head=(-8, 0, 0))
    place("cloud", -20, 70, 18, 0, scale=3, tint=(1.0, 0.8, 0.7))
    place("cloud_b", 30, 60, 14, 40, scale=3, tint=(1.0, 0.75, 0.7))
    far_world(hills=0.55, sea_tint=(1.0, 0.75, 0.6))
    haze("#ffc898", 60, 280, 0.55)
    camera((7, -10, 5.5), (-0.5, 8, -0.5), lens=30)


def stage_1_4():
    """Lookout Hill: a jump pad throws her up the ledges that climb to the lookout."""
    sky("#5c9ae8", "#ffe8c8", ground="#e8d8c0")
    sun((-0.5, 0.5, -0.65), "#fff0d8", energy=3.4, angle=6)
    place("ground_16x16", 0, -4, 0)
    place("ground_8x8", -1, 8, 3)
    place("ground_8x8", 6, 14, 6)
    place("ground_12x12", -2, 25, 9.5)
    LIB.place(JUMP_PAD, at=(0, -2, 0))
    LIB.place("platform_stone_3", at=(2.5, 18.5, 7.8))
    place("goal", -2, 26, 9.5, 10)
    place("sign", 2.5, 21, 9.5, -20)
    place("fence_6", -6.5, 22, 9.5, 90)
    place("checkpoint_flag_lit", -3.5, 9, 3, 0)
    for name, x, y, z in (("tree_pine", -7, -4, 0), ("bush", -4, -8, 0), ("flowers", -2, -6, 0),
                          ("flowers", 3, -5, 0), ("tree_round", -7, 28, 9.5), ("tree_pine", 3, 30, 9.5),
                          ("tree_round_small", 8, 16, 6), ("bush", 1.5, 9, 3)):
        place(name, x, y, z, x * 11)
    for i in range(4):
        place("coin", -0.2 - 0.2 * i, 0.4 + 1.6 * i, 5.6 + 0.5 * i)
    tavo = Heroine(at=(0, -1.8, 3.6), yaw=175)
    tavo.pose(ArmL=(-160, 0, -15), ArmR=(-160, 0, 15), LegL=(-30, 0, 0), LegR=(10, 0, 0), Head=(-15, 0, 0))
    place("cloud", -24, 40, 20, 0, scale=3)
    place("cloud_b", 22, 56, 26, 0, scale=3.5)
    far_world(hills=0.6)
    haze("#ffe8c8", 60, 320, 0.6)
    camera((9, -13, 3.0), (0.5, 8, 5.0), lens=28)


def stage_1_B():
    """Gobbo rises from his moat, the heroine on the bank."""
    sky("#f08a4b", "#ffe0b0", ground="#f0c8a0", strength=0.8)
    sun((0.3, 0.6, -0.5), "#fff0dc", energy=3.6, angle=5)
    place("ground_24x24", 0, -16, 0)
    place("water_48", 0, 12, -2.5, scale=(1.6, 1.2, 1.0))
    place("ground_24x24", 0, 38, 0)
    for name, x, y in (("tree_pine", -10, -12), ("rock_large", 9, -8), ("bush", -7, -6), ("flowers", 6, -12),
                       ("tree_pine", -12, 40), ("tree_round", 10, 38), ("rock_large", -20, 14), ("rock_large", 21, 10)):
        place(name, x, y, 0 if abs(x) < 15 else -2.5, x * 7)
    root = bpy.data.objects.new("Gobbo", None)
    bpy.context.scene.collection.objects.link(root)
    root.location = (0, 14, -3.2)
    root.rotation_euler = (0, 0, math.radians(180))
    LIB.place("boss_body", at=(0, 0, 2.6), parent=root)
    neck = bpy.data.objects.new("GobboNeck", None)
    bpy.context.scene.collection.objects.link(neck)
    neck.parent = root
    neck.location = (0, 2, 4)
    neck.rotation_euler = (math.radians(12), 0, 0)
    LIB.place("boss_neck", parent=neck)
    head = LIB.place("boss_head", at=(0, 4, 3), parent=neck)
    head.rotation_euler = (math.radians(-10), 0, 0)
    ring = LIB.place(SPLASH, at=(0, 14, -2.45), scale=(9, 9, 3))
    ring.name = "Ripple"
    tavo = Heroine(at=(-3, -6, 0), yaw=195)
    tavo.pose(ArmL=(20, 0, -25), ArmR=(20, 0, 25), LegL=(-12, 0, 0), LegR=(10, 0, 0), Head=(-14, 0, 0))
    far_world(hills=0.6)
    haze("#ffd9b0", 60, 300, 0.6)
    camera((4, -17, 4.0), (-0.5, 6, 3.2), lens=30)


def stage_1_S():
    """Twilight Garden: small flowering islands floating at dusk."""
    sky("#2c2a6e", "#f0a0b8", ground="#5a3a78", stars=0.5, strength=0.8)
    sun((0.5, 0.6, -0.35), "#ffb8a0", energy=2.0, angle=6)
    islands = ((0, -2, 0, "ground_6x6"), (-4.5, 5, 1.2, "ground_4x4"), (3.5, 9, 2.4, "ground_6x6"),
               (-2, 15, 3.6, "ground_4x4"), (5, 20, 4.6, "ground_4x4"), (-6, 22, 5.8, "ground_6x6"),
               (9, 4, 0.6, "ground_4x4"), (-9, 12, 2.8, "ground_4x4"))
    for i, (x, y, z, name) in enumerate(islands):
        place(name, x, y, z, i * 23)
        for k in range(3):
            place("flowers", x + (k - 1) * 1.2, y + ((k * 7) % 3 - 1) * 0.9, z, k * 60 + i * 30)
        if i % 2 == 0 and i:
            place("bush", x + 1.4, y - 1.2, z, i * 40)
        place("coin", x, y, z + 1.0)
        lamp((x, y, z + 1.8), "#ffd0e8", power=40.0, radius=0.6)
    place("tree_round_small", -6.5, 23, 5.8, 0)
    place("tree_round_small", 3, 10, 2.4, 40)
    star((-6, 22, 8.6), scale=1.3, glow=2.0, light=150.0)
    for x, z, s in ((-24, -2, 3), (20, 0, 3.5), (0, -6, 4)):
        place("cloud_b", x, 40, z, x * 5, scale=s, tint=(0.95, 0.7, 0.85))
    far_world(sea_level=-24, hills=0.55, island_stars=1.6, sea_tint=(0.5, 0.4, 0.75))
    haze("#b07aa8", 40, 260, 0.7)
    tavo = Heroine(at=(0, -2, 0), yaw=165)
    tavo.pose(ArmL=(-45, 0, 0), ArmR=(40, 0, 0), LegL=(-35, 0, 0), LegR=(30, 0, 0), Head=(-8, 0, 0))
    camera((4, -11, 3.5), (-0.5, 8, 2.2), lens=30)


def stage_story():
    """The opening story's entry: world 1 at night under its stars, as the first panel tells."""
    intro_1()
    cam = bpy.context.scene.camera
    cam.location = (0, -30, 7)
    aim(cam, (0, 8, 5))


STAGES = {"1-1": stage_1_1, "1-2": stage_1_2, "1-3": stage_1_3, "1-4": stage_1_4, "1-B": stage_1_B,
          "1-S": stage_1_S, "Story": stage_story}


def make_stages(which):
    """The level select's pictures of world 1's stages (and of the opening story), framed as the
    ending's picture is."""
    render_pictures([(STAGES[key], "LevelSelect_StageStory.png" if key == "Story" else "LevelSelect_Stage%s.png" % key)
                     for key in which], 480, 280, 32)


# ------------------------------------------------------------------------------------ the front end's backdrops

# Both are drawn on the canvas at 1480 x 833 (16:9, centred; tools/content/make_front_end.py), wider
# and taller than the 1280 x 720 the canvas holds at 16:9, so that a 4:3 tablet or a 21:9 phone
# crops them instead of stretching them: what must be seen keeps to the middle 86% of the width
# and 78% of the height.

def title_screen():
    """The title: the heroine hopping for joy on world 1's meadow under a star between her raised
    hands, an arc of coins and floating islands on the other side, a warm afternoon sky. The
    upper middle (the logo) and the lower middle (Start and the hint) are left to sky, the path
    and grass."""
    sky("#5e9be6", "#ffd7a6", ground="#f3cfa0")
    sun((0.45, 0.55, -0.7), "#fff0d4", energy=3.4, angle=6)
    # The meadow, and lawns stepping away behind it.
    place("ground_32x32", 0, 4, 0)
    place("ground_24x24", -22, 34, 0.8)
    place("ground_24x24", 24, 38, 1.2)
    place("ground_32x32", 0, 60, 0.0)
    for x, y, yaw in ((-0.6, -6, -4), (-1.4, 5.8, -10), (-3.5, 17.2, -22)):
        place("path_3x12", x, y, 0, yaw)
    # Trees and bushes at the sides, flowers all over.
    for name, x, y, z, yaw in (("tree_round_small", -9.5, 6, 0, 30), ("tree_pine", -13, 14, 0, 0),
                               ("bush_large", -7.0, -4.5, 0, 10), ("bush", -5.2, -7.0, 0, 40),
                               ("tree_round_small", 13.5, 20, 0, 60), ("tree_pine", 16, 24, 0, 0),
                               ("bush", 6.8, -1.0, 0, 20), ("sign", -5.6, -1.5, 0, 25),
                               ("tree_round", -24, 36, 0.8, 0), ("tree_pine", 22, 44, 1.2, 0),
                               ("tree_round_small", 28, 34, 1.2, 30), ("tree_pine", -10, 62, 0, 0),
                               ("tree_round", 8, 64, 0, 0)):
        place(name, x, y, z, yaw)
    for i in range(16):
        place("flowers", -9 + (i * 37 % 19), -8 + (i * 23 % 15), 0, i * 40)
    for i, z in enumerate((0.9, 1.45, 1.65, 1.45, 0.9)):  # an arc of coins, as a jump takes them
        place("coin", -9.9 + 0.86 * i, 14, z - 0.2)
    # Floating islands at the upper corners, a star resting on the left one.
    place("island_far", -11.7, 26, 5.7, 20, scale=0.18)
    place("island_far_b", 26.2, 60, 13.0, -30, scale=0.3)
    star((-11.7, 26, 7.0), rot=(0, 0, 25), scale=0.8, glow=1.8, light=60.0)
    place("cloud", -34, 90, 30, 0, scale=3)
    place("cloud_b", 44, 96, 30, 20, scale=3.5)
    far_world(hills=0.55, islands=False, sea_tint=(0.7, 0.82, 0.95))
    haze("#ffe0b8", 50, 320, 0.6)
    tavo = Heroine(at=(3.65, -3.0, 0.35), yaw=-20)
    tavo.pose(ArmL=(-160, 0, -25), ArmR=(-160, 0, 25), LegL=(-30, 0, 0), LegR=(40, 0, 0), Head=(-10, 0, -8))
    star((3.6, -3.2, 2.7), rot=(0, 0, -12), scale=0.4, glow=2.0, light=30.0)
    camera((0.5, -14, 1.2), (0.5, 10, 1.2), lens=40)


def title_world1():
    """World 1 on the level select: a wide, calm look across its meadow to the hills and the
    floating islands. The middle, where the stage panel sits, is the quiet distance; trees frame
    the sides, and the bottom, under the hint line, is grass."""
    sky("#1e56c0", "#c0dcf6", ground="#cfe4f2")
    sun((-0.4, 0.6, -0.7), "#fff4e0", energy=3.0, angle=8)
    for x in (-30, 0, 30):
        place("ground_32x32", x, -4, 0)
        place("ground_32x32", x, 26, -0.3)
    # The path comes in from the side, so that the lower middle stays grass.
    for x, y, yaw in ((-9.5, 0.5, -62), (-1.2, 6.5, -50), (4.6, 14, -28), (7.4, 25, -8)):
        place("path_3x12", x, y, 0 if y < 12 else -0.3, yaw)
    for name, x, y, z, yaw in (("tree_round", -9.5, -6, 0, 20), ("tree_pine", -12.5, 4, 0, 0),
                               ("tree_round_small", -17, 12, -0.3, 40), ("bush_large", -6.5, -10, 0, 0),
                               ("tree_pine", 10, -4, 0, 0), ("tree_round", 13, 8, 0, 60), ("bush", 7, -11, 0, 30),
                               ("bush_large", 9.5, 2, 0, 10), ("fence_6", -6, -4, 0, 60), ("bush", -4.5, -8, 0, 20),
                               ("checkpoint_flag_lit", -5, 10, 0, 0), ("goal", 7, 32, -0.3, -10),
                               ("tree_pine", -22, 30, -0.3, 0), ("tree_round", -14, 36, -0.3, 0),
                               ("tree_round_small", 18, 30, -0.3, 0), ("tree_pine", 24, 38, -0.3, 0),
                               ("bush", -3, 24, -0.3, 0), ("tree_round", 0, 44, -0.3, 0)):
        place(name, x, y, z, yaw)
    for i in range(18):
        place("flowers", -12 + (i * 37 % 25), -13 + (i * 23 % 22), 0, i * 40)
    for i, z in enumerate((0.9, 1.4, 1.6, 1.4, 0.9)):
        place("coin", 5.5 + 0.9 * i, 14 - 0.5 * i, z - 0.3)
    place("island_far", -26.6, 40, 13.1, 20, scale=0.35)
    place("island_far_b", 36, 60, 19.6, -30, scale=0.45)
    place("island_far", 30, 130, 42.9, 50, scale=0.5)
    star((-26.6, 40, 15.0), rot=(0, 0, 20), scale=1.3, glow=1.8, light=60.0)
    star((30, 130, 47), scale=3.0, glow=1.8)
    place("cloud", -44, 120, 34, 0, scale=3.5)  # the top middle stays clear sky, behind the world's name
    far_world(hills=0.6, islands=False, sea_tint=(0.62, 0.8, 0.95))
    haze("#e4f1fb", 40, 300, 0.7)
    camera((0, -20, 2.6), (0, 20, 2.6), lens=30)


FRONT_END = {"screen": (title_screen, "TitleBackground.png"), "world1": (title_world1, "LevelSelect_World1.png")}


def make_front_end(which):
    # 1600x900 rather than 1920x1080: the title is the first picture a player waits for, and the
    # full-HD one added a tenth of a second to reaching it; this one costs a quarter of that.
    render_pictures([FRONT_END[key] for key in which], 1600, 900, 64)


def main():
    os.makedirs(OUT_UI, exist_ok=True)
    os.makedirs(OUT_VIDEO, exist_ok=True)
    panels = [int(a[5:]) - 1 for a in ARGS if a.startswith("intro") and a[5:].isdigit()]
    try:
        if "intro" in ARGS or panels:
            make_intro(panels or range(4))
        if "world1end" in ARGS:
            make_world1_end()
        stages = [a[5:] for a in ARGS if a.startswith("stage") and a[5:] in STAGES]
        if "stages" in ARGS or stages:
            make_stages(stages or list(STAGES))
        front_end = [a[5:] for a in ARGS if a.startswith("title") and a[5:] in FRONT_END]
        if "title" in ARGS or front_end:
            make_front_end(front_end or list(FRONT_END))
    finally:
        LIB.cleanup()


main()
