"""Builds every model (or those named after `--`) into content/models/NAME.glb. Run by build.sh."""
import importlib.util
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "content", "models"))


def load_catalogue():
    catalogue = {}
    folder = os.path.join(HERE, "models")
    for file in sorted(os.listdir(folder)):
        if not file.endswith(".py"):
            continue
        spec = importlib.util.spec_from_file_location(file[:-3], os.path.join(folder, file))
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        for name, build in module.MODELS.items():
            if name in catalogue:
                raise SystemExit(f"model {name} is defined twice ({file})")
            catalogue[name] = build
    return catalogue


def main():
    wanted = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    catalogue = load_catalogue()
    unknown = [w for w in wanted if w not in catalogue]
    if unknown:
        raise SystemExit("unknown models: " + ", ".join(unknown))
    os.makedirs(OUT, exist_ok=True)
    for name in wanted or sorted(catalogue):
        start = time.time()
        model, options = catalogue[name](name)
        triangles = model.bake_and_export(os.path.join(OUT, name + ".glb"), **options)
        print(f"art: {name}.glb {triangles} faces {time.time() - start:.1f}s", flush=True)


main()
