#version 330 core
// SPDX-License-Identifier: GPL-3.0-or-later
// Not used by any program: widens the middle segment of a line with adjacency,
// mitring its ends with the previous and the next segment.
layout(lines_adjacency) in;
layout(triangle_strip, max_vertices = 8) out;
in vec4 vColor[];
in float vPosition[];
uniform vec2 viewPort;
uniform float lineWidth;
out vec4 gColor;
out float gPosition;

vec2 screen(int i)
{
    return gl_in[i].gl_Position.xy / gl_in[i].gl_Position.w * viewPort * 0.5;
}

vec2 normalOf(vec2 a, vec2 b)
{
    vec2 d = b - a;
    return length(d) > 0.0 ? normalize(vec2(-d.y, d.x)) : vec2(0.0, 1.0);
}

// Mitre direction scaled so that the strip keeps its width along n.
vec2 mitre(vec2 n0, vec2 n1)
{
    vec2 m = n0 + n1;
    if (length(m) < 1e-4)
        return n1;
    m = normalize(m);
    return m / max(dot(m, n1), 0.25);
}

void emit(int i, vec2 offsetPixels)
{
    vec4 p = gl_in[i].gl_Position;
    gl_Position = vec4(p.xy + offsetPixels * 2.0 / viewPort * p.w, p.zw);
    gColor = vColor[i];
    gPosition = vPosition[i];
    EmitVertex();
}

void main()
{
    vec2 p0 = screen(0);
    vec2 p1 = screen(1);
    vec2 p2 = screen(2);
    vec2 p3 = screen(3);
    vec2 nPrevious = normalOf(p0, p1);
    vec2 nOwn = normalOf(p1, p2);
    vec2 nNext = normalOf(p2, p3);
    vec2 m1 = mitre(nPrevious, nOwn) * lineWidth;
    vec2 m2 = mitre(nNext, nOwn) * lineWidth;
    vec2 n = nOwn * lineWidth;
    emit(1, m1);
    emit(1, -m1);
    emit(1, n);
    emit(1, -n);
    emit(2, n);
    emit(2, -n);
    emit(2, m2);
    emit(2, -m2);
    EndPrimitive();
}
