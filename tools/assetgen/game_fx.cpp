/*
 * Renders single frames of explosions and of pictures breaking apart, each computed directly from
 * a time t in 0..1 and a seed. No state is kept between frames: the same seed recreates the same
 * random choices, and t alone moves them along. drawBlast layers fireball, shock ring, fragments
 * and sparks in that order, so later layers cover or brighten earlier ones. blastFrame wraps it
 * for a fresh canvas and ends with finishKeyed, as shattered does for its own output.
 */
#include "game_fx.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen::game {

Ramp fireRamp() {
  return {{0.08, rgb(72, 36, 52)},   {0.2, rgb(128, 34, 30)},    {0.38, rgb(214, 74, 22)},
          {0.58, rgb(255, 150, 36)}, {0.78, rgb(255, 222, 110)}, {1.0, rgb(255, 255, 236)}};
}

void drawBlast(Canvas& canvas, double cx, double cy, double t, const BlastStyle& style,
               uint32_t seed) {
  Rng rng(seed);
  // Fast at first, then slowing: at t = 0.5 it is already about 0.78. A t above 1 would give pow a
  // negative base and produce NaN.
  const double grow = 1 - std::pow(1 - t, 2.2);
  const double radius = style.radius * (style.startRadius + (1 - style.startRadius) * grow);
  const double heat = 1.3 * std::pow(1 - t, 0.85) + 0.08;
  // Stays 0 until t = 0.45, then grows to 0.825, so the fireball tears open only in its later
  // part.
  const double holes = std::max(0.0, t - 0.45) * 1.5;
  const double firstStop = style.fire.empty() ? 1.0 : style.fire.front().first;
  const Rgb smokeLight = mix(rgb(104, 82, 98), rgb(60, 46, 68), t);
  const Rgb smokeDark = mix(rgb(78, 58, 76), rgb(46, 36, 56), t);

  // Fireball: a noisy density field that cools into smoke and breaks up.
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double d = std::hypot(dx, dy) / radius;
      if (d > 1.6) continue;
      // Scaled by the final radius, not the current one, so the noise pattern stays in place while
      // the fireball grows over it.
      double n = fbm(dx / style.radius * 3.2 + 11, dy / style.radius * 3.2 + 7, seed, 3);
      double density = (1 - d) + (n - 0.5) * style.turbulence * (0.7 + t);
      double gap = holes * fbm(dx * 0.3 + 3, dy * 0.3 + 5 + t * 4, seed + 9, 2);
      // With n = 0.5 the centre gives 1.38 * 1.5 = 2.07 at t = 0, capped to the hottest colour
      // below, but at most 0.12 at t = 1.
      double h = density * heat * 1.5 - gap;
      // Heat below the first stop has to be rejected here, because sampleRamp would return the
      // first colour for it. Pixels that are neither fire nor smoke keep what the canvas held.
      if (h >= firstStop) {
        canvas.set(x, y, sampleRamp(style.fire, std::min(h, 1.0)));
      } else if (t > 0.3 && density - gap * 0.8 > 0.12 + t * 0.2 && style.smoke) {
        canvas.set(x, y, n > 0.5 ? smokeLight : smokeDark);
      }
    }

  // Shock ring, only early on.
  if (style.ring != 0 && t < 0.4) {
    double ringRadius = style.radius * (0.3 + 1.0 * grow);
    double width = 1.2 - t * 1.5;
    Rgb colour = mix(rgb(255, 255, 255), style.ring, t * 2.5);
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) {
        double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        // `width` is measured to either side of the ring, so the band is about twice as thick. The
        // noise over the angle breaks it into arcs.
        if (std::abs(d - ringRadius) < std::max(0.6, width) &&
            noise(std::atan2(y + 0.5 - cy, x + 0.5 - cx) * 3 + 20, t * 3, seed + 5) > 0.3)
          canvas.set(x, y, colour);
      }
  }

  // Fragments: small tumbling shards thrown out with a little gravity.
  for (int i = 0; i < style.chunks; ++i) {
    // All five values are drawn before the life test. Skipping draws for dead shards would shift
    // the sequence and make the others jump between frames. The sparks continue the same sequence,
    // so changing `chunks` changes them too.
    double angle = rng.range(0, 2 * kPi), speed = rng.range(0.5, 1.1), life = rng.range(0.6, 1.0);
    double size = rng.range(1.5, 3.0), spin = rng.range(-6, 6);
    if (t > life) continue;
    double dist = style.radius * 1.25 * speed * (1 - std::pow(1 - t, 1.6));
    double px = cx + std::cos(angle) * dist, py = cy + std::sin(angle) * dist + 8 * t * t;
    std::vector<Pt> shard;
    for (int k = 0; k < 3; ++k) {
      // Corners sit 2.1 radians apart, about a third of a turn, and the first reaches further out
      // to make a pointed shard.
      double a = spin * t + k * 2.1 + angle;
      double r = size * (k == 0 ? 1.3 : 0.9);
      shard.push_back({px + std::cos(a) * r, py + std::sin(a) * r});
    }
    Rgb colour = mix(style.chunk, rgb(255, 120, 40), 0.15 + 0.3 * (1 - t));
    fillPolygon(canvas, shard, colour);
    // Marks the centre even when the triangle is too small to cover a pixel centre.
    canvas.set(int(px), int(py), mix(colour, rgb(255, 255, 220), 0.5));
  }

  // Sparks: bright streaks flying outwards, fading as they go.
  if (style.spark != 0 && style.sparks > 0) {
    Light light(canvas.width(), canvas.height());
    for (int i = 0; i < style.sparks; ++i) {
      double angle = rng.range(0, 2 * kPi), speed = rng.range(0.55, 1.25),
             life = rng.range(0.45, 0.95);
      if (t > life) continue;
      double age = t / life;
      double dist = style.radius * 1.3 * speed * (1 - std::pow(1 - t, 1.8));
      double tail = 2.5 + 3 * (1 - age);
      Pt head{cx + std::cos(angle) * dist, cy + std::sin(angle) * dist + 5 * t * t};
      // The tail trails towards the blast centre and shrinks from 5.5 to 2.5 pixels as the spark
      // ages.
      Pt back{head.x - std::cos(angle) * tail, head.y - std::sin(angle) * tail};
      Rgb colour = mix(rgb(255, 250, 220), style.spark, age);
      light.beam(back, head, 1.1, colour, 1.1 * (1 - age * 0.6), 1.0);
    }
    light.addTo(canvas, 70);
  }
}

Canvas blastFrame(int w, int h, double cx, double cy, double t, const BlastStyle& style,
                  uint32_t seed) {
  Canvas canvas(w, h);
  drawBlast(canvas, cx, cy, t, style, seed);
  finishKeyed(canvas);
  return canvas;
}

Canvas shattered(const Canvas& source, double cx, double cy, double t, int pieces, double spread,
                 uint32_t seed, Rgb hot) {
  Rng rng(seed);
  const int w = source.width(), h = source.height();
  std::vector<Pt> centres;
  std::vector<Pt> velocity;
  // Picks random visible pixels as piece centres. The limit on tries ends the search in a mostly
  // transparent picture, which may then get fewer pieces.
  for (int tries = 0; tries < 4000 && int(centres.size()) < pieces; ++tries) {
    int x = rng.below(w), y = rng.below(h);
    if (source.at(x, y) == 0) continue;
    Pt c{x + 0.5, y + 0.5};
    // The lower bound of 1 avoids dividing by 0 for a centre lying on (cx, cy).
    double dx = c.x - cx, dy = c.y - cy, len = std::max(1.0, std::hypot(dx, dy));
    double speed = rng.range(0.6, 1.2);
    centres.push_back(c);
    velocity.push_back(
        {dx / len * speed + rng.range(-0.3, 0.3), dy / len * speed + rng.range(-0.4, 0.2)});
  }
  Canvas out(w, h);
  if (centres.empty()) return out;
  const double move = spread * (1 - std::pow(1 - t, 1.7));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb c = source.at(x, y);
      if (c == 0) continue;
      // Each pixel joins its nearest centre, which splits the picture into irregular cells.
      size_t best = 0;
      double bestD = 1e9;
      for (size_t i = 0; i < centres.size(); ++i) {
        double d = std::hypot(x + 0.5 - centres[i].x, y + 0.5 - centres[i].y);
        if (d < bestD) bestD = d, best = i;
      }
      // Pieces shrink towards their centre as they burn away.
      double keep = 1 - t * 0.9;
      // At t = 0 the offset is unscaled and the movement is 0, so the pixel lands where it
      // started; at t = 1 a piece has a tenth of its size.
      double px = centres[best].x + (x + 0.5 - centres[best].x) * keep;
      double py = centres[best].y + (y + 0.5 - centres[best].y) * keep;
      int nx = int(std::floor(px + velocity[best].x * move));
      int ny = int(std::floor(py + velocity[best].y * move + 6 * t * t));
      Rgb glowing = mix(c, hot, std::min(1.0, t * 1.4));
      // Fully `hot` from about t = 0.71, while from t = 0.5 it also darkens, by 0.4 of the way at
      // t = 0.75.
      out.set(nx, ny, mix(glowing, scaled(hot, 0.4), std::max(0.0, t - 0.5) * 1.6));
    }
  finishKeyed(out);
  return out;
}

}  // namespace assetgen::game
