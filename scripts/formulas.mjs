// Compone en SVG, a partir de TeX, las dos fórmulas de la ventana principal:
//   formula_tipica.svg  I(mm/h) = c / (D(min)^a + b)^d            218 x 71 px
//   formula_dgc.svg     I(mm/h) = P24(T)/24 · FR^((28^0.1 − D(h)^0.1)/(28^0.1 − 1))
//                                                                  257 x 80 px
// Los SVG se guardan en ui/resources/imagenes/, así que la compilación no
// necesita Node; este guion sólo hace falta para rehacerlos:
//   cd scripts && npm install && node formulas.mjs
//
// MathJax escribe cada glifo como un trazado propio (sin caché de fuentes),
// en negro y sin fondo, y el guion ajusta el viewBox a la proporción del
// control, con un pequeño margen, para que la fórmula quede centrada a su
// tamaño natural.
import { mathjax } from 'mathjax-full/js/mathjax.js';
import { TeX } from 'mathjax-full/js/input/tex.js';
import { SVG } from 'mathjax-full/js/output/svg.js';
import { liteAdaptor } from 'mathjax-full/js/adaptors/liteAdaptor.js';
import { RegisterHTMLHandler } from 'mathjax-full/js/handlers/html.js';
import { AllPackages } from 'mathjax-full/js/input/tex/AllPackages.js';
import { writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const destino = join(dirname(fileURLToPath(import.meta.url)), '..', 'ui', 'resources', 'imagenes');

const formulas = [
  {
    archivo: 'formula_tipica.svg',
    ancho: 218,
    alto: 71,
    tex: String.raw`I\,(\mathrm{mm/h}) = \dfrac{c}{\left(D\,(\mathrm{min})^{a} + b\right)^{d}}`,
  },
  {
    archivo: 'formula_dgc.svg',
    ancho: 257,
    alto: 80,
    tex: String.raw`I\,(\mathrm{mm/h}) = \dfrac{P_{24}(T)}{24}\cdot F\!R^{\,\dfrac{28^{0.1} - D(\mathrm{h})^{0.1}}{28^{0.1} - 1}}`,
  },
];

const adaptador = liteAdaptor();
RegisterHTMLHandler(adaptador);
const documento = mathjax.document('', {
  InputJax: new TeX({ packages: AllPackages }),
  OutputJax: new SVG({ fontCache: 'none' }),
});

for (const f of formulas) {
  const nodo = documento.convert(f.tex, { display: true });
  const svg = adaptador.firstChild(nodo);
  const [x, y, w, h] = adaptador.getAttribute(svg, 'viewBox').split(/\s+/).map(Number);

  // Margen del 4 % del lado mayor y ampliación del lado que falte para
  // igualar la proporción del control.
  const margen = 0.04 * Math.max(w, h);
  let vw = w + 2 * margen;
  let vh = h + 2 * margen;
  const proporcion = f.ancho / f.alto;
  if (vw / vh < proporcion) vw = vh * proporcion;
  else vh = vw / proporcion;
  const vx = x - (vw - w) / 2;
  const vy = y - (vh - h) / 2;

  adaptador.setAttribute(svg, 'viewBox', [vx, vy, vw, vh].map((v) => v.toFixed(1)).join(' '));
  adaptador.setAttribute(svg, 'width', String(f.ancho));
  adaptador.setAttribute(svg, 'height', String(f.alto));
  adaptador.removeAttribute(svg, 'style');
  adaptador.removeAttribute(svg, 'role');
  adaptador.removeAttribute(svg, 'focusable');

  let texto = adaptador.outerHTML(svg)
    .replace(/currentColor/g, '#000000')
    .replace(/ data-[a-z-]+="[^"]*"/g, '');
  texto = '<?xml version="1.0" encoding="UTF-8"?>\n' + texto + '\n';
  writeFileSync(join(destino, f.archivo), texto);
  console.log(`Escrito ${f.archivo}: ${f.ancho} x ${f.alto}, escala ${(f.ancho / vw * 1000).toFixed(1)} px/em`);
}
