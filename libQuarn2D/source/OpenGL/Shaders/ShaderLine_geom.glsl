#version 330 core
// SPDX-License-Identifier: GPL-3.0-or-later
// Not used by any program: widens each segment into a strip lineWidth device
// pixels to either side.
layout(lines) in;
layout(triangle_strip, max_vertices = 4) out;
in vec4 vColor[];
in float vPosition[];
uniform vec2 viewPort;
uniform float lineWidth;
out vec4 gColor;
out float gPosition;

void emit(vec4 p, vec2 offset, int i)
{
    gl_Position = vec4(p.xy + offset * p.w, p.zw);
    gColor = vColor[i];
    gPosition = vPosition[i];
    EmitVertex();
}

void main()
{
    vec4 p0 = gl_in[0].gl_Position;
    vec4 p1 = gl_in[1].gl_Position;
    vec2 a = p0.xy / p0.w * viewPort * 0.5;
    vec2 b = p1.xy / p1.w * viewPort * 0.5;
    vec2 d = b - a;
    vec2 n = length(d) > 0.0 ? normalize(vec2(-d.y, d.x)) : vec2(0.0, 1.0);
    // Device pixels to normalised device units.
    vec2 offset = n * lineWidth * 2.0 / viewPort;
    emit(p0, offset, 0);
    emit(p0, -offset, 0);
    emit(p1, offset, 1);
    emit(p1, -offset, 1);
    EndPrimitive();
}
