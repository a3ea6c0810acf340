"""Shared tools for the game's model scripts, run inside Blender (see build.sh).

A model is built from simple parts (bevelled boxes, cylinders, cones, lumpy spheres) into one
mesh. Every face carries a colour from the palette; at export the colours are multiplied by an
ambient-occlusion term baked per corner (rays cast against the model itself), so the game draws a
model in one call with a plain vertex-coloured material and still gets soft contact shading.

Conventions: Blender units are game units; Z is up here and becomes Y in the game; a model faces
-Y here, which the exporter turns into the game's forward (+Z). Each model documents its origin.
"""
import math
import random

import bmesh
import bpy
from mathutils import Matrix, Vector, noise
from mathutils.bvhtree import BVHTree

# One palette for the whole game, so every stage and prop belongs to the same world.
PALETTE = {
    "grass": (0.31, 0.60, 0.21),
    "grass_light": (0.40, 0.68, 0.24),
    "grass_dark": (0.24, 0.49, 0.17),
    "dirt": (0.55, 0.36, 0.22),
    "dirt_dark": (0.40, 0.25, 0.16),
    "dirt_light": (0.68, 0.48, 0.30),
    "sand": (0.93, 0.82, 0.58),
    "stone": (0.66, 0.66, 0.70),
    "stone_dark": (0.45, 0.46, 0.52),
    "stone_light": (0.80, 0.80, 0.82),
    "wood": (0.70, 0.46, 0.26),
    "wood_dark": (0.50, 0.31, 0.17),
    "wood_light": (0.84, 0.62, 0.38),
    "leaf": (0.30, 0.66, 0.28),
    "leaf_light": (0.46, 0.80, 0.34),
    "leaf_dark": (0.18, 0.46, 0.22),
    "pine": (0.16, 0.48, 0.36),
    "bark": (0.46, 0.30, 0.20),
    "water": (0.30, 0.66, 0.92),
    "cloud": (1.0, 1.0, 1.0),
    "gold": (1.0, 0.78, 0.16),
    "gold_dark": (0.86, 0.56, 0.08),
    "gold_light": (1.0, 0.92, 0.50),
    "red": (0.90, 0.22, 0.24),
    "pink": (1.0, 0.55, 0.68),
    "blue": (0.26, 0.52, 0.94),
    "sky_blue": (0.55, 0.80, 1.0),
    "purple": (0.58, 0.36, 0.86),
    "white": (0.97, 0.97, 0.97),
    "black": (0.07, 0.06, 0.09),
    "skin": (1.0, 0.82, 0.68),
    "blush": (1.0, 0.60, 0.60),
    "hair": (0.52, 0.26, 0.16),
    "hair_light": (0.66, 0.36, 0.22),
    "dress": (0.96, 0.38, 0.46),
    "dress_light": (1.0, 0.62, 0.66),
    "dress_trim": (1.0, 0.96, 0.88),
    "shoe": (0.34, 0.22, 0.50),
    "eye": (0.16, 0.12, 0.28),
    "wing": (0.86, 0.95, 1.0),
    "wing_tip": (0.62, 0.82, 1.0),
    "green_gem": (0.30, 0.86, 0.42),
    "flower_yellow": (1.0, 0.88, 0.30),
    "flower_white": (1.0, 0.98, 0.94),
    "flower_purple": (0.70, 0.50, 1.0),
    "hill": (0.40, 0.66, 0.36),
    "hill_far": (0.52, 0.70, 0.62),
}


def colour(name_or_rgb):
    if isinstance(name_or_rgb, str):
        return PALETTE[name_or_rgb]
    return tuple(name_or_rgb)


class Model:
    """One model under construction: a single bmesh whose faces carry colours."""

    def __init__(self, name, seed=1):
        self.name = name
        self.bm = bmesh.new()
        self.r = self.bm.faces.layers.float.new("r")
        self.g = self.bm.faces.layers.float.new("g")
        self.b = self.bm.faces.layers.float.new("b")
        self.smooth = self.bm.faces.layers.int.new("smooth")
        self.mottle = self.bm.faces.layers.int.new("mottle")
        self.rng = random.Random(seed)

    # -- adding parts -------------------------------------------------------------------------
    def _finish(self, verts, col, matrix, smooth, jitter, variation):
        verts = list(verts)
        if jitter:
            for v in verts:
                v.co += Vector((self.rng.uniform(-jitter, jitter) for _ in range(3)))
        bmesh.ops.transform(self.bm, matrix=matrix, verts=verts)
        faces = {f for v in verts for f in v.link_faces}
        base = colour(col)
        for f in faces:
            k = 1.0 + self.rng.uniform(-variation, variation)
            f[self.r], f[self.g], f[self.b] = (min(1.0, c * k) for c in base)
            f[self.smooth] = 1 if smooth else 0
        return faces

    def box(self, size, col, at=(0, 0, 0), rot=(0, 0, 0), bevel=0.05, segments=1, jitter=0.0,
            variation=0.03, smooth=False):
        """A box of `size` centred at `at`, its edges bevelled by `bevel`."""
        made = bmesh.ops.create_cube(self.bm, size=1.0)
        verts = made["verts"]
        bmesh.ops.scale(self.bm, vec=Vector(size), verts=verts)
        if bevel > 0:
            edges = list({e for v in verts for e in v.link_edges})
            out = bmesh.ops.bevel(self.bm, geom=verts + edges, offset=bevel, segments=segments,
                                  affect="EDGES", profile=0.5, clamp_overlap=True)
            verts = list({v for v in verts if v.is_valid} | set(out["verts"]))
            verts = list({v for f in out["faces"] for v in f.verts} | set(verts))
        return self._finish(verts, col, placement(at, rot), smooth, jitter, variation)

    def cylinder(self, radius, depth, col, at=(0, 0, 0), rot=(0, 0, 0), segments=12, radius_top=None,
                 jitter=0.0, variation=0.03, smooth=False, bevel=0.0, scale_xy=(1, 1)):
        """A cylinder (or cone, with `radius_top`) along Z, centred at `at`; `scale_xy` makes it
        elliptic."""
        made = bmesh.ops.create_cone(self.bm, cap_ends=True, cap_tris=False, segments=segments,
                                     radius1=radius, radius2=radius if radius_top is None else radius_top,
                                     depth=depth)
        verts = made["verts"]
        if scale_xy != (1, 1):
            bmesh.ops.scale(self.bm, vec=Vector((scale_xy[0], scale_xy[1], 1)), verts=verts)
        if bevel > 0:
            edges = [e for e in {e for v in verts for e in v.link_edges}
                     if len(e.link_faces) == 2 and abs(e.link_faces[0].normal.z - e.link_faces[1].normal.z) > 0.5]
            out = bmesh.ops.bevel(self.bm, geom=edges, offset=bevel, segments=1, affect="EDGES",
                                  profile=0.5, clamp_overlap=True)
            verts = list({v for v in verts if v.is_valid} | {v for f in out["faces"] for v in f.verts})
        return self._finish(verts, col, placement(at, rot), smooth, jitter, variation)

    def sphere(self, radius, col, at=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), subdivisions=2,
               jitter=0.0, variation=0.04, smooth=False):
        """An icosphere; `jitter` makes it a lump (rocks, bushes, clouds)."""
        made = bmesh.ops.create_icosphere(self.bm, subdivisions=subdivisions, radius=radius)
        verts = made["verts"]
        bmesh.ops.scale(self.bm, vec=Vector(scale), verts=verts)
        return self._finish(verts, col, placement(at, rot), smooth, jitter, variation)

    def uv_sphere(self, radius, col, at=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), segments=16, rings=10,
                  variation=0.0, smooth=True):
        made = bmesh.ops.create_uvsphere(self.bm, u_segments=segments, v_segments=rings, radius=radius)
        verts = made["verts"]
        bmesh.ops.scale(self.bm, vec=Vector(scale), verts=verts)
        return self._finish(verts, col, placement(at, rot), smooth, 0.0, variation)

    def prism(self, outline, depth, col, at=(0, 0, 0), rot=(0, 0, 0), bevel=0.0, variation=0.02, smooth=False):
        """An outline of (x, y) points in the XZ plane extruded `depth` along Y (flat shapes: stars,
        hearts, wings, flags), centred on Y."""
        top = [self.bm.verts.new((x, -depth / 2, y)) for x, y in outline]
        bottom = [self.bm.verts.new((x, depth / 2, y)) for x, y in outline]
        n = len(outline)
        faces = [self.bm.faces.new(top), self.bm.faces.new(list(reversed(bottom)))]
        for i in range(n):
            j = (i + 1) % n
            faces.append(self.bm.faces.new((top[j], top[i], bottom[i], bottom[j])))
        bmesh.ops.recalc_face_normals(self.bm, faces=faces)
        verts = top + bottom
        if bevel > 0:
            edges = list({e for f in faces[:2] for e in f.edges})
            out = bmesh.ops.bevel(self.bm, geom=edges, offset=bevel, segments=1, affect="EDGES",
                                  profile=0.5, clamp_overlap=True)
            verts = list({v for v in verts if v.is_valid} | {v for f in out["faces"] for v in f.verts})
        # Convex-ish caps with many corners are split so every face stays planar and simple.
        caps = [f for f in {f for v in verts for f in v.link_faces} if len(f.verts) > 4]
        if caps:
            bmesh.ops.triangulate(self.bm, faces=caps, quad_method="BEAUTY", ngon_method="BEAUTY")
        return self._finish(verts, col, placement(at, rot), smooth, 0.0, variation)

    def mottle_top(self, faces, cell=2.0):
        """Cuts the upward face among `faces` into cells about `cell` units across and marks them,
        so the bake varies their colour gently with position (a field that is not one flat green,
        without hard-edged patches)."""
        top = max(faces, key=lambda f: f.normal.z * f.calc_area())
        xs = [v.co.x for v in top.verts]
        ys = [v.co.y for v in top.verts]
        cuts = max(1, int(max(max(xs) - min(xs), max(ys) - min(ys)) / cell))
        out = bmesh.ops.subdivide_edges(self.bm, edges=list(top.edges), cuts=cuts, use_grid_fill=True)
        marked = {f for f in out["geom_inner"] if isinstance(f, bmesh.types.BMFace)} | {top} if top.is_valid else set()
        for f in {f for e in out["geom_split"] if isinstance(e, bmesh.types.BMEdge) for f in e.link_faces} | marked:
            if f.normal.z > 0.99:
                f[self.mottle] = 1

    # -- finishing ----------------------------------------------------------------------------
    @staticmethod
    def _occlusion(tree, co, n, dirs, distance, ground_z):
        """How much of the hemisphere above a corner is blocked within `distance`, 0..1."""
        if n.length == 0:
            n = Vector((0, 0, 1))
        basis = _basis(n)
        origin = co + n * 0.004
        hits = 0.0
        for d in dirs:
            w = basis @ d
            hit = tree.ray_cast(origin, w, distance)
            if hit[0] is not None:
                hits += 1.0 - hit[3] / distance * 0.6
            elif ground_z is not None and w.z < -0.05:
                t = (ground_z - origin.z) / w.z
                if 0 < t < distance:
                    hits += 1.0 - t / distance * 0.6
        return hits / len(dirs)

    def bake_and_export(self, path, ao_distance=1.0, ao_strength=0.55, rays=20, ground_ao=None,
                        gradient=None):
        """Bakes the corner colours and writes a binary glTF.

        ao_distance: how far (units) occluders count; larger darkens broad hollows, smaller only
        creases. ground_ao: a height below which a virtual ground plane occludes too (props that
        stand on the ground get a dark foot). gradient: (z_low, z_high, k_low) darkens colours
        linearly toward z_low (cliff faces fading into the depths).
        """
        bm = self.bm
        # Blender 3.4's exporter reads corner colours by vertex, so colours go on the vertices
        # instead: flat faces get vertices of their own (a faceted, hand-painted look), smooth
        # parts share theirs.
        flat = [e for e in bm.edges if any(f[self.smooth] == 0 for f in e.link_faces)]
        bmesh.ops.split_edges(bm, edges=flat)
        bm.normal_update()
        mesh = bpy.data.meshes.new(self.name)
        bm.to_mesh(mesh)
        bm.free()
        # From here on everything is read off the mesh itself, so corners, faces and colours can
        # never be paired up in two different orders.
        verts = [v.co.copy() for v in mesh.vertices]
        normals = [v.normal.copy() for v in mesh.vertices]
        tree = BVHTree.FromPolygons(verts, [tuple(p.vertices) for p in mesh.polygons])
        rng = random.Random(7)
        dirs = [_hemisphere(rng) for _ in range(rays)]
        ao = [self._occlusion(tree, co, n, dirs, ao_distance, ground_ao) for co, n in zip(verts, normals)]
        ao = [1.0 - ao_strength * a for a in ao]
        r, g, b = (mesh.attributes[k].data for k in ("r", "g", "b"))
        smooth = mesh.attributes["smooth"].data
        mottle = mesh.attributes["mottle"].data
        mottled = set()
        sums = [[0.0, 0.0, 0.0, 0] for _ in verts]
        for p in mesh.polygons:
            p.use_smooth = bool(smooth[p.index].value)
            if mottle[p.index].value:
                mottled.update(p.vertices)
            for vi in p.vertices:
                acc = sums[vi]
                acc[0] += r[p.index].value
                acc[1] += g[p.index].value
                acc[2] += b[p.index].value
                acc[3] += 1
        layer = mesh.color_attributes.new(name="Col", type="BYTE_COLOR", domain="POINT")
        for vi, (sr, sg, sb, count) in enumerate(sums):
            k = ao[vi]
            if gradient:
                z0, z1, low = gradient
                t = max(0.0, min(1.0, (verts[vi].z - z0) / (z1 - z0)))
                k *= low + (1.0 - low) * t
            base = (sr / max(count, 1), sg / max(count, 1), sb / max(count, 1))
            if vi in mottled:
                k *= 1.0 + 0.09 * noise.noise(verts[vi] * 0.18) + 0.03 * noise.noise(verts[vi] * 0.7)
            layer.data[vi].color = tuple(max(0.0, min(1.0, c * k)) for c in base) + (1.0,)
        for k in ("r", "g", "b", "smooth", "mottle"):
            mesh.attributes.remove(mesh.attributes[k])
        obj = bpy.data.objects.new(self.name, mesh)
        bpy.context.scene.collection.objects.link(obj)
        for other in bpy.context.scene.objects:
            other.select_set(other == obj)
        bpy.context.view_layer.objects.active = obj
        bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", use_selection=True, export_yup=True,
                                  export_apply=True, export_normals=True, export_colors=True,
                                  export_texcoords=False, export_materials="NONE", export_animations=False)
        faces = len(mesh.polygons)
        bpy.data.objects.remove(obj)
        bpy.data.meshes.remove(mesh)
        return faces


def placement(at, rot):
    rx, ry, rz = (math.radians(a) for a in rot)
    return (Matrix.Translation(Vector(at)) @ Matrix.Rotation(rz, 4, "Z") @ Matrix.Rotation(ry, 4, "Y")
            @ Matrix.Rotation(rx, 4, "X"))


def _hemisphere(rng):
    # Cosine-weighted directions around +Z.
    u, v = rng.random(), rng.random()
    r = math.sqrt(u)
    a = 2 * math.pi * v
    return Vector((r * math.cos(a), r * math.sin(a), math.sqrt(max(0.0, 1 - u))))


def _basis(n):
    t = Vector((1, 0, 0)) if abs(n.x) < 0.9 else Vector((0, 1, 0))
    b1 = n.cross(t).normalized()
    b2 = n.cross(b1)
    return Matrix((b1, b2, n)).transposed()
